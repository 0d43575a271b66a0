/*
 * Builds the two-tab list, asks the server once for its data, and turns taps on rows into a battle
 * or a look at the other player. onAdded sends the request, onData keeps the reply in data_, and
 * showList fills list_ and rows_ from it for the chosen tab. A tap goes from onListTouch to grab,
 * which either calls fight directly or puts up dialog_ and leaves fight to onDialogOk, with the id
 * waiting in target_.
 */
#include "modules/studentLoot/ui/StudentLootUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Holds.h"
#include "modules/common/PlayerBrief.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::studentLoot {

using common::holds;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

constexpr const char* kLoser = "loserBtn";
constexpr const char* kLoot = "lootBtn";

}  // namespace

StudentLootUI::StudentLootUI() {
  setName("studentLootUI");
  auto bar = common::sharedImage("navBg");
  bar->setName("navBg");
  bar->setY(TAB_Y);
  addChild(bar);
  tabs_ = std::make_shared<common::NavButtomGroup>(0);
  tabs_->setY(TAB_Y);
  double x = 20;
  const std::pair<const char*, const char*> captions[] = {{"手下败将", kLoser}, {"夺徒之敌", kLoot}};
  for (const auto& [caption, tag] : captions) {
    auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("navBtn0"), true, 0, 0, caption);
    // Adding the pivot puts the button's left edge at x, so x can advance by plain widths: with a
    // picture 120 wide the second button starts at 20 + 120 + 10 = 150.
    b->setPosition(x + b->pivotX(), b->pivotY());
    b->sname = tag;
    b->setName(tag);
    tabs_->addBtn(b, common::sharedTexture("navBtn1"), std::string(tag) == kLoser ? 1 : 0);
    x += b->_bg->quadWidth() + 10;
  }
  addChild(tabs_);
  // Must come before the CLICK listener is attached: onTab uses list_ without a test, and list_ is
  // not created until further down.
  tabs_->chickClick();
  tabs_->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &StudentLootUI::onTab));
  list_ = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  list_->setName("lootList");
  list_->setY(LIST_Y);
  list_->stack(0, 0, true);
  list_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentLootUI::onListTouch));
  addChild(list_);
  // Added last so that it lies above the tabs and the list; the confirmation is later placed
  // inside it.
  lock_ = std::make_shared<common::LockLayer>();
  addChild(lock_);
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_GET_LOOT_DATA, core::MsgFunc(this, &StudentLootUI::onData));
  listening_ = true;
  core::MessageManager::addListener(ModuleMsgEvent::FIGHT_RESULT, core::MsgFunc(this, &StudentLootUI::onFightResult));
  core::MessageManager::addListener(ModuleMsgEvent::OTHER_CLOSE, core::MsgFunc(this, &StudentLootUI::onOtherClose));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentLootUI::onAdded));
}

// The view is taken off and put back by the module's hide and show, so asked_ keeps a second
// arrival on stage from sending the request again.
void StudentLootUI::onAdded(platform::Event&) {
  if (asked_ || destroyed_) return;
  asked_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentLootUI::onAdded));
  common::sendRequest(Value::object({{"mod", 6}, {"act", 71}}));
}

// Only the first reply counts: the lists are kept for the page's life and tabs redraw from them.
void StudentLootUI::onData(const platform::Args& a) {
  // The flag falls together with the listener, so destroy does not remove it a second time.
  if (listening_) {
    listening_ = false;
    core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_GET_LOOT_DATA,
                                         core::MsgFunc(this, &StudentLootUI::onData));
  }
  const Value d = a.empty() ? Value() : a[0]["data"];
  if (!d.isObject()) JH_TRACE("student", "loot reply without a record");
  // A bad reply is stored as an empty record rather than left undefined: onTab takes a nullish
  // data_ to mean that no reply has come yet, and would otherwise stay silent instead of telling
  // the player there is nothing to show.
  data_ = d.isObject() ? d : Value::object();
  showList();
}

// Before the reply arrives a tab change only clears the list; onData then draws whichever tab is
// chosen at that moment.
void StudentLootUI::onTab(platform::Event&) {
  clearRows();
  list_->scrollToTop();
  if (!data_.isNullish()) showList();
}

// The list and rows_ are emptied together, because onListTouch walks rows_ to find what was hit
// and must not match rows that are no longer shown.
void StudentLootUI::clearRows() {
  list_->removeAllRows(true);
  rows_.clear();
}

// Without a chosen tab it falls back to list1. A missing list brings up the message, while an
// empty array simply leaves the page blank; entries that are not records are skipped and the rest
// still get their rows.
void StudentLootUI::showList() {
  clearRows();
  const bool loot = tabs_->chickBtn && tabs_->chickBtn->sname == kLoot;
  const Value list = data_[loot ? "list2" : "list1"];
  if (!list.isArray()) {
    if (!list.isNullish()) JH_TRACE("student", "loot list is not a list");
    common::PublicMsgBox::send(loot ? "没有夺徒之敌" : "没有手下败将");
    return;
  }
  for (const auto& entry : list.items()) {
    if (!entry.isObject()) {
      JH_TRACE("student", "loot entry is not a record");
      continue;
    }
    common::PlayerBrief::forRow(entry, "hero_id");
    auto row = std::make_shared<common::HeroListBox>(entry, 4);
    rows_.push_back(row);
    list_->addRow(row);
  }
}

void StudentLootUI::onListTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || dialog_) return;
  const platform::Touch* t = te->getTouch(list_.get(), platform::TouchPhase::Ended);
  // A drag, or the touch that stops a throw, is no tap.
  if (!t || !list_->isTap(*t)) return;
  // The battle button is tested before the head within each row, and the first hit ends the
  // search, so one tap starts at most one action.
  for (const auto& row : rows_) {
    if (row->_choseBtn && holds(row->_choseBtn.get(), t->target)) return grab(row->_heroData);
    if (row->_head && holds(row->_head.get(), t->target)) return openOther(row->_heroData);
  }
}

// Status 1 goes straight to battle; 2 asks first because the battle is against the target's
// master, 3 because one of the target's disciples is picked at random. With any other status the
// tap does nothing.
void StudentLootUI::grab(const Value& entry) {
  const double status = entry["user_status"].toNumber();
  if (status == 1) return fight(entry["id"]);
  if (status != 2 && status != 3) return;
  target_ = entry["id"];
  lock_->raise();
  lock_->lock();
  dialog_ = std::make_shared<common::PublicAlert>(
      3, status == 2 ? "当前侠士为弟子身份，夺为弟子需要挑战其师傅，是否继续？"
                     : "当前侠士为师傅身份，挑战成功后将随机争夺其门下弟子，是否继续？");
  // Centres the panel on a 640 by 960 page: a panel 400 wide and 300 high lands at (120, 330).
  dialog_->setPosition((640 - dialog_->frame->panelWidth()) / 2, (960 - dialog_->frame->panelHeight()) / 2);
  dialog_->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &StudentLootUI::onDialogOk));
  dialog_->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &StudentLootUI::onDialogClose));
  lock_->addChild(dialog_);
}

// Reached from both dialog buttons and from destroy, hence the early return when nothing is open.
// Resetting dialog_ also lets onListTouch accept taps again.
void StudentLootUI::closeDialog() {
  if (!dialog_) return;
  auto keep = dialog_;  // it may be dispatching the event that closes it
  dialog_->removeEventListener(common::PublicAlert::OK, platform::EventListener(this, &StudentLootUI::onDialogOk));
  dialog_->removeEventListener(common::PublicAlert::CLOSE,
                               platform::EventListener(this, &StudentLootUI::onDialogClose));
  dialog_.reset();
  lock_->unlock();
}

void StudentLootUI::onDialogOk(platform::Event&) {
  const Value id = target_;
  // The prompt is closed and the page unlocked before the battle module is entered.
  closeDialog();
  fight(id);
}

void StudentLootUI::onDialogClose(platform::Event&) { closeDialog(); }

void StudentLootUI::fight(const Value& id) {
  // Written as a negated test so that NaN is refused too, along with 0 and negative ids; a plain
  // "<= 0" would let NaN through.
  if (!(id.toNumber() > 0)) {
    JH_TRACE("student", "loot target without an id");
    return;
  }
  if (auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR)) bar->show();
  // Entered before the request so that it hears the reply.
  ModuleManager::enterModule(ModuleName::FIGHT);
  common::sendRequest(Value::object({{"mod", 4}, {"act", 18}, {"pk_user_id", id}}));
}

// Won or lost, the identity may have changed: the host answers by replacing this page.
void StudentLootUI::onFightResult(const platform::Args&) {
  if (!destroyed_) common::sendRequest(Value::object({{"mod", 6}, {"act", 70}}));
}

// Closes a player page opened earlier before opening the next, and notes the name first so that
// closeOther can find the module even if OTHER_CLOSE arrives while it is being entered.
void StudentLootUI::openOther(const Value& entry) {
  closeOther();
  _enterModName = ModuleName::OTHER;
  ModuleManager::enterModule(ModuleName::OTHER, Value::object({{"id", entry["id"]}}));
}

void StudentLootUI::closeOther() {
  if (_enterModName.empty()) return;
  // The name is copied and the member cleared before destroy runs. Should that destroy send
  // OTHER_CLOSE, the nested call finds the name empty and returns instead of destroying the module
  // twice.
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void StudentLootUI::onOtherClose(const platform::Args&) { closeOther(); }

void StudentLootUI::destroy() {
  if (destroyed_) return;
  // Set before anything is torn down, so that a second destroy returns at once and handlers that
  // test it ignore late events. closeDialog still needs lock_, so it runs before View::destroy.
  destroyed_ = true;
  if (listening_)
    core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_GET_LOOT_DATA,
                                         core::MsgFunc(this, &StudentLootUI::onData));
  listening_ = false;
  core::MessageManager::removeListener(ModuleMsgEvent::FIGHT_RESULT, core::MsgFunc(this, &StudentLootUI::onFightResult));
  core::MessageManager::removeListener(ModuleMsgEvent::OTHER_CLOSE, core::MsgFunc(this, &StudentLootUI::onOtherClose));
  tabs_->distory();
  tabs_->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &StudentLootUI::onTab));
  list_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentLootUI::onListTouch));
  closeDialog();
  closeOther();
  rows_.clear();
  View::destroy();
}

}  // namespace modules::studentLoot
