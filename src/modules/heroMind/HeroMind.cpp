/*
 * Brings the comprehension page back when the child window it opened closes, listening from view
 * build until destruction.
 */
#include "modules/heroMind/HeroMind.h"

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/hero/ChildClose.h"

namespace modules::heroMind {

platform::assets::AssetManager& HeroMind::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void HeroMind::onViewBuilt() {
  core::MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, core::MsgFunc(this, &HeroMind::onChildClose));
}

void HeroMind::onChildClose(const platform::Args&) {
  // When closeChild returns false, the page stays as it is.
  if (!view_ || !hero::closeChild(view_->_enterModName)) return;
  view_->setTouchable(true);
  show();
}

void HeroMind::beforeDestroy() {
  core::MessageManager::removeListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, core::MsgFunc(this, &HeroMind::onChildClose));
  // A child still open is closed along with its host.
  if (view_) hero::closeChild(view_->_enterModName);
}

}  // namespace modules::heroMind
