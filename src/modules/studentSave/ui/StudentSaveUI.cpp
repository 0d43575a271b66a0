/*
 * Asks the server for the friends the player can free, shows the reply as rows in a long list, and
 * turns a tap on a row into a rescue battle or the opening of that friend's page. The first
 * request goes out when the view reaches the stage, and a fight result empties the list and asks
 * again. rows_ holds the same row objects as list_, so that a touch can be matched to its record,
 * and clearRows() empties both.
 */
#include "modules/studentSave/ui/StudentSaveUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Holds.h"
#include "modules/common/PlayerBrief.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::studentSave {

using common::holds;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;

StudentSaveUI::StudentSaveUI() {
  setName("studentSaveUI");
  list_ = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  list_->setName("saveList");
  list_->setY(LIST_Y);
  list_->stack(0, 0, true);
  list_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentSaveUI::onListTouch));
  addChild(list_);
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_GET_SAVE_DATA, core::MsgFunc(this, &StudentSaveUI::onData));
  core::MessageManager::addListener(ModuleMsgEvent::FIGHT_RESULT, core::MsgFunc(this, &StudentSaveUI::onFightResult));
  core::MessageManager::addListener(ModuleMsgEvent::OTHER_CLOSE, core::MsgFunc(this, &StudentSaveUI::onOtherClose));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentSaveUI::onAdded));
}

// Both the flag and the removed listener hold this to one request: a view put on the stage again
// keeps the rows it has.
void StudentSaveUI::onAdded(platform::Event&) {
  if (asked_ || destroyed_) return;
  asked_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentSaveUI::onAdded));
  ask();
}

void StudentSaveUI::ask() { common::sendRequest(Value::object({{"mod", 6}, {"act", 72}})); }

void StudentSaveUI::clearRows() {
  list_->removeAllRows(true);
  rows_.clear();
}

// A missing list and a value of another type both end in the message box, but only the latter is
// traced. An entry that is no record is skipped without losing the rows after it.
void StudentSaveUI::onData(const platform::Args& a) {
  if (destroyed_) return;
  clearRows();
  const Value d = a.empty() ? Value() : a[0]["data"];
  const Value list = d.isObject() ? d["list"] : Value();
  if (!list.isArray()) {
    if (!list.isNullish()) JH_TRACE("student", "rescue list is not a list");
    common::PublicMsgBox::send("没有可解救的好友");
    return;
  }
  for (const auto& entry : list.items()) {
    if (!entry.isObject()) {
      JH_TRACE("student", "rescue entry is not a record");
      continue;
    }
    common::PlayerBrief::forRow(entry, "hero_id");
    auto row = std::make_shared<common::HeroListBox>(entry, 5);
    rows_.push_back(row);
    list_->addRow(row);
  }
}

// The rows go at once: what the battle changed is only known from the next list.
void StudentSaveUI::onFightResult(const platform::Args&) {
  if (destroyed_) return;
  clearRows();
  ask();
}

// Only an ended touch that the list accepts as a tap goes on. The first row whose button or head
// holds the touched object decides, and the button is tried before the head.
void StudentSaveUI::onListTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(list_.get(), platform::TouchPhase::Ended);
  if (!t || !list_->isTap(*t)) return;
  for (const auto& row : rows_) {
    if (row->_choseBtn && holds(row->_choseBtn.get(), t->target)) return rescue(row->_heroData["id"]);
    if (row->_head && holds(row->_head.get(), t->target)) return openOther(row->_heroData);
  }
}

// Written as a negation so that NaN is refused along with 0 and negative numbers.
void StudentSaveUI::rescue(const Value& id) {
  if (!(id.toNumber() > 0)) {
    JH_TRACE("student", "rescue target without an id");
    return;
  }
  if (auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR)) bar->show();
  ModuleManager::enterModule(ModuleName::FIGHT);
  common::sendRequest(Value::object({{"mod", 4}, {"act", 19}, {"rescue_user_id", id}}));
}

// Closes the page opened earlier from here first, because _enterModName can track only one.
void StudentSaveUI::openOther(const Value& entry) {
  closeOther();
  _enterModName = ModuleName::OTHER;
  ModuleManager::enterModule(ModuleName::OTHER, Value::object({{"id", entry["id"]}}));
}

void StudentSaveUI::closeOther() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  // Cleared before the module is destroyed: should that send OTHER_CLOSE, onOtherClose() comes
  // back in here, finds no name and returns.
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void StudentSaveUI::onOtherClose(const platform::Args&) { closeOther(); }

void StudentSaveUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  list_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentSaveUI::onListTouch));
  core::MessageManager::removeListener(ModuleMsgEvent::FIGHT_RESULT, core::MsgFunc(this, &StudentSaveUI::onFightResult));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_GET_SAVE_DATA,
                                       core::MsgFunc(this, &StudentSaveUI::onData));
  core::MessageManager::removeListener(ModuleMsgEvent::OTHER_CLOSE, core::MsgFunc(this, &StudentSaveUI::onOtherClose));
  // Comes after the OTHER_CLOSE listener is gone, so closing that page cannot call back into this
  // view.
  closeOther();
  rows_.clear();
  View::destroy();
}

}  // namespace modules::studentSave
