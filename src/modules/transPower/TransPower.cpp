/*
 * Ties the picker's close message to this host from the building of the view until its teardown.
 */
#include "modules/transPower/TransPower.h"

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/hero/ChildClose.h"

namespace modules::transPower {

platform::assets::AssetManager& TransPower::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void TransPower::onViewBuilt() {
  core::MessageManager::addListener(events::ModuleMsgEvent::HERO_LIST_CLOSE,
                                    core::MsgFunc(this, &TransPower::onPickerClose));
}

void TransPower::onPickerClose(const platform::Args&) {
  if (!view_) return;
  hero::closeChild(view_->_enterModName);
  view_->setTouchable(true);
}

void TransPower::beforeDestroy() {
  core::MessageManager::removeListener(events::ModuleMsgEvent::HERO_LIST_CLOSE,
                                       core::MsgFunc(this, &TransPower::onPickerClose));
  // The listener is gone by now, so this direct call closes a picker still open and it does not
  // outlive the page that opened it.
  onPickerClose({});
}

}  // namespace modules::transPower
