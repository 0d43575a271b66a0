/*
 * Draws one manual-kind button and switches the highlight behind its picture on and off; `light_`
 * is set only while the button is chosen.
 */
#include "modules/gestMerge/ui/GestTypeBox.h"

#include "modules/common/KitSupport.h"
#include "modules/gestMerge/GestMerge.h"

namespace modules::gestMerge {

GestTypeBox::GestTypeBox(int number) : number_(number) {
  setName("gestType" + std::to_string(number));
  image = common::kit::imageFrom(&GestMerge::assetManager(), "gestType" + std::to_string(number));
  addChild(image);
}

void GestTypeBox::setChose() {
  _status = true;
  if (light_) return;
  light_ = common::kit::image("navBgLight");
  light_->setTouchable(false);
  // Centred on the picture, then 5 to the left: widths 100 and 120 give x = -15.
  light_->setPosition((image->width() - light_->width()) / 2 - 5, (image->height() - light_->height()) / 2);
  addChildAt(light_, 0);
}

void GestTypeBox::setUnChose() {
  _status = false;
  if (!light_) return;
  light_->removeFromParent(true);
  light_.reset();
}

}  // namespace modules::gestMerge
