/*
 * Shows a buff's picture in a single child image that is built on first use and only given a new
 * texture afterwards, so a cleared item can be set again.
 */
#include "modules/fight/objects/BufferItem.h"

#include "core/CustomAssetManager.h"
#include "modules/fight/Fight.h"

namespace modules::fight {

void BufferItem::setBuffer(const std::string& buffId) {
  auto tex = Fight::assetManager().getTexture("buff" + buffId);
  if (!_img) {
    _img = std::make_shared<platform::Image>(tex);
  } else {
    _img->setTexture(tex, true);
  }
  addChild(_img);
}

void BufferItem::clear() {
  if (_img) _img->removeFromParent();
}

}  // namespace modules::fight
