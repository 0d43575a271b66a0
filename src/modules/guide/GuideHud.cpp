/*
 * Passes each call to the bottom menu's current HUD, looked up afresh every time so that no
 * pointer is kept; without one, locked answers false.
 */
#include "modules/guide/GuideHud.h"

#include "modules/bottommenu/BottomMenu.h"

namespace modules::guide {

using bottommenu::BottomMenu;

void GuideHud::lock() {
  if (auto hud = BottomMenu::current()) hud->lock();
}

void GuideHud::unlock() {
  if (auto hud = BottomMenu::current()) hud->unlock();
}

void GuideHud::removeLight() {
  if (auto hud = BottomMenu::current()) hud->removelight();
}

bool GuideHud::locked() {
  auto hud = BottomMenu::current();
  return hud && hud->locked();
}

}  // namespace modules::guide
