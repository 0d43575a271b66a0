#include "modules/common/LockLayer.h"

#include "modules/bottommenu/BottomMenu.h"
#include "platform/display/Quad.h"

namespace modules::common {

LockLayer::LockLayer() { setName("lockLayer"); }

void LockLayer::lock() {
  if (!locked_) {
    auto veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
    veil->setAlpha(VEIL_ALPHA);
    veil->setName("lockVeil");
    addChildAt(veil, 0);
    locked_ = true;
  }
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
}

void LockLayer::unlock() {
  locked_ = false;
  removeChildren(0, -1, true);
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

void LockLayer::raise() {
  if (auto* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
}

void LockLayer::dispose() {
  if (locked_) unlock();
  platform::Sprite::dispose();
}

}  // namespace modules::common
