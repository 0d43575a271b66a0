/*
 * Puts a lesson on the nav layer, takes it down and switches the HUD lock; a missing layer or HUD
 * simply skips that call.
 */
#include "modules/guide/Lesson.h"

#include "core/Layer3DManager.h"
#include "modules/bottommenu/BottomMenu.h"

namespace modules::guide {

void Lesson::toNavLayer() {
  if (auto& nav = core::Layer3DManager::getInstance().NavLayer) nav->addChild(shared());
}

void Lesson::lockHud() {
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
}

void Lesson::unlockHud() {
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

void Lesson::takeDown() {
  removeChildren(0, -1, true);
  removeFromParent();
  unlockHud();
}

}  // namespace modules::guide
