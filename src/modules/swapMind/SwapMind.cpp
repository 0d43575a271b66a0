/*
 * Ties a screen host to the hero picker its view opened: the picker's close message removes that
 * child and brings this screen back, and teardown removes a child that is still open.
 */
#include "modules/swapMind/SwapMind.h"

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/hero/ChildClose.h"

namespace modules::swapMind {

platform::assets::AssetManager& SwapMind::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void SwapMind::onViewBuilt() {
  core::MessageManager::addListener(events::ModuleMsgEvent::HERO_LIST_CLOSE, core::MsgFunc(this, &SwapMind::onPickerClose));
}

void SwapMind::onPickerClose(const platform::Args&) {
  // When closeChild reports that nothing was closed, touch and visibility stay as they are.
  if (!view_ || !hero::closeChild(view_->_enterModName)) return;
  view_->setTouchable(true);
  show();
}

void SwapMind::beforeDestroy() {
  core::MessageManager::removeListener(events::ModuleMsgEvent::HERO_LIST_CLOSE, core::MsgFunc(this, &SwapMind::onPickerClose));
  if (view_) hero::closeChild(view_->_enterModName);
}

}  // namespace modules::swapMind
