#include "modules/fight/objects/FlxObject.h"

namespace modules::fight {

platform::DisplayObject* FlxObject::hitTest(platform::Point local) {
  if (!visible() || !touchable()) return nullptr;
  // Hidden parts count: the card stays touchable over its whole art after its back is hidden.
  for (const auto& c : children()) {
    const platform::Rectangle r = c->getBounds(this);
    if (local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height) return this;
  }
  return nullptr;
}

void FlxObject::destroy() {
  removeFromParent();
  dispose();
}

}  // namespace modules::fight
