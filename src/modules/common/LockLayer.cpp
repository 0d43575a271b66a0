/*
 * Dims a screen with a veil and locks the bottom HUD along with it, so that the two are covered
 * and released together. The locked flag keeps repeated locks from stacking veils and tells
 * dispose whether the HUD still has to be released.
 */
#include "modules/common/LockLayer.h"

#include "core/ILockable.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "platform/display/Quad.h"

namespace modules::common {

namespace {
// The bottom HUD's view through the module registry: the kit sits below the HUD's module.
std::shared_ptr<core::ILockable> hud() {
  auto m = std::dynamic_pointer_cast<core::Module>(core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU, false));
  return m ? std::dynamic_pointer_cast<core::ILockable>(m->screen()) : nullptr;
}
}  // namespace

void coverHud(bool on) {
  // Does nothing when the HUD's module or its lockable screen is not there.
  if (auto h = hud()) on ? h->lock() : h->unlock();
}

LockLayer::LockLayer() { setName("lockLayer"); }

void LockLayer::lock() {
  if (!locked_) {
    auto veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
    veil->setAlpha(VEIL_ALPHA);
    veil->setName("lockVeil");
    // Index 0 puts the veil beneath dialogs already on the layer.
    addChildAt(veil, 0);
    locked_ = true;
  }
  coverHud(true);
}

void LockLayer::unlock() {
  locked_ = false;
  removeChildren(0, -1, true);
  coverHud(false);
}

void LockLayer::raise() {
  if (auto* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
}

void LockLayer::dispose() {
  // Comes before the base dispose, while the children can still be removed.
  if (locked_) unlock();
  platform::Sprite::dispose();
}

}  // namespace modules::common
