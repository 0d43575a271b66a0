/*
 * Hosts the training page and closes the chooser that page opened. The view leaves the chooser's
 * name in _enterModName, and both onListClose and beforeDestroy close by that name. hearing_ pairs
 * the adding of the listener with its removal.
 */
#include "modules/gestLearn/GestLearn.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "modules/hero/ChildClose.h"

namespace modules::gestLearn {

platform::assets::AssetManager& GestLearn::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GestLearn::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GestLearn>(); });
}

// Registered after the view's own listener, so the chooser is gone before the view reads the ids.
void GestLearn::onViewBuilt() {
  core::MessageManager::addListener(GestLearnUI::LIST_CLOSE, core::MsgFunc(this, &GestLearn::onListClose));
  hearing_ = true;
}

void GestLearn::onListClose(const platform::Args&) {
  // The name is empty until a slot has opened the chooser.
  if (!view_ || view_->_enterModName.empty()) return;
  hero::closeChild(view_->_enterModName);
  // onSlot turned the touches off when it opened the chooser.
  view_->setTouchable(true);
}

void GestLearn::beforeDestroy() {
  if (view_ && !view_->_enterModName.empty()) hero::closeChild(view_->_enterModName);
  if (hearing_) core::MessageManager::removeListener(GestLearnUI::LIST_CLOSE, core::MsgFunc(this, &GestLearn::onListClose));
  hearing_ = false;
}

}  // namespace modules::gestLearn
