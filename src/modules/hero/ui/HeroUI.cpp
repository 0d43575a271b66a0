/*
 * Runs the hero page frame and decides which page is open under it. Being added to the stage opens
 * the role page, and a page message on the bus closes the open one and announces the next.
 * _enterModName holds the open page's name and is shared with the host module, which updates it
 * when CHANGE_PAGE arrives.
 */
#include "modules/hero/ui/HeroUI.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "platform/display/Event.h"
#include "platform/util/Trace.h"

namespace modules::hero {

using core::MessageManager;
using core::MsgFunc;

HeroUI::HeroUI() {
  _bg = std::make_shared<common::CommonBg>(640, 960);
  addChild(_bg);
  _topProBox = std::make_shared<common::TopProBox>();
  _topProBox->setPro(data::DataManager::getData("role_data"));
  addChild(_topProBox);
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &HeroUI::onRoleChange));
  MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE, MsgFunc(this, &HeroUI::onChangePage));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &HeroUI::onAdded));
}

void HeroUI::onAdded(platform::Event&) {
  // A name already set means a page was chosen, so adding the frame again does not enter the role
  // page twice.
  if (!_enterModName.empty()) return;
  _enterModName = core::ModuleName::ROLE;
  core::ModuleManager::enterModule(_enterModName);
}

void HeroUI::onRoleChange(const platform::Args&) { _topProBox->setPro(data::DataManager::getData("role_data")); }

void HeroUI::onChangePage(const platform::Args& a) {
  const platform::Value msg = a.empty() ? platform::Value() : a[0];
  const platform::Value page = msg.get("page");
  if (!page.isString() || page.asString().empty()) {
    JH_TRACE("hero", "page swap without a page dropped");
    return;
  }
  // The old page goes before the dispatch, because the host's handler overwrites _enterModName and
  // the old name is then lost.
  if (!_enterModName.empty())
    if (auto open = core::ModuleManager::getModule(_enterModName, false)) open->destroy();
  _nextModName = page.asString();
  dispatchEventWith(CHANGE_PAGE);
}

void HeroUI::destroy() {
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &HeroUI::onRoleChange));
  MessageManager::removeListener(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE, MsgFunc(this, &HeroUI::onChangePage));
  core::View::destroy();
}

}  // namespace modules::hero
