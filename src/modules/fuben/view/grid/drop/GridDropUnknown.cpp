#include "modules/fuben/view/grid/drop/GridDropUnknown.h"

#include "modules/fuben/FubenEffect.h"
#include "platform/anim/Juggler.h"

namespace modules::fuben {

GridDropUnknown::GridDropUnknown() {
  base_ = picture("unknown2");
  addChild(base_);
  pictureName_ = "unknown1";
  image_ = picture(pictureName_);
  addChild(image_);
  FubenEffect::getInstance().unknownJump(nullptr, image_);
}

void GridDropUnknown::dispose() {
  if (base_) {
    base_->removeFromParent(true);
    base_.reset();
  }
  GridDropItem::dispose();
}

}  // namespace modules::fuben
