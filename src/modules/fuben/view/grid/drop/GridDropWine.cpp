#include "modules/fuben/view/grid/drop/GridDropWine.h"

#include "modules/fuben/FubenEffect.h"
#include "platform/anim/Juggler.h"

namespace modules::fuben {

GridDropWine::GridDropWine() {
  glow_ = picture("wine2");
  addChild(glow_);
  pictureName_ = "wine1";
  image_ = picture(pictureName_);
  addChild(image_);
  FubenEffect::getInstance().wineAlpha(nullptr, glow_);
}

void GridDropWine::dispose() {
  if (glow_) {
    platform::Juggler::main().removeTweens(glow_.get());
    glow_->removeFromParent(true);
    glow_.reset();
  }
  GridDropItem::dispose();
}

}  // namespace modules::fuben
