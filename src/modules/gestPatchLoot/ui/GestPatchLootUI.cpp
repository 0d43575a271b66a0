/*
 * Lists players who can be looted for one manual and starts a fight with the one picked. The list
 * is requested when the page first reaches the stage and again from the refresh button, and
 * showList rebuilds the rows from the reply. A pick goes through `loot`, which either fights at
 * once, asks about buying another attempt, or explains in a toast why neither is possible.
 * `_lootData` carries the pick across the question to `fight`. `role_` is a copy of the player's
 * record, renewed on each role change and again at each pick.
 */
#include "modules/gestPatchLoot/ui/GestPatchLootUI.h"

#include <cstdlib>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Holds.h"
#include "modules/common/ItemIdField.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/PlayerBrief.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/SectNet.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::gestPatchLoot {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using core::MsgFunc;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

constexpr const char* kRefresh = "refreshBtn";
constexpr const char* kBack = "backBtn";
constexpr const char* kSpent = "今日残章抢夺次数已用尽";
constexpr const char* kNobody = "暂无可抢夺的玩家";

}  // namespace

// Can be negative: a maximum of 5 with 7 used gives -2. The label clamps this to 0, while loot
// uses its size to find the price.
int GestPatchLootUI::remaining(const Value& role) {
  return role["max_pk_gest_times"].toInt() - role["pk_gest_times"].toInt();
}

GestPatchLootUI::GestPatchLootUI(Value gestId) : _gestData(Value::object({{"gest_id", std::move(gestId)}})) {
  setName("gestPatchLootUI");
  // Read before the widgets are built, because setTimesLabel below takes its numbers from `role_`.
  role_ = data::DataManager::getData("role_data");
  const Value row = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, _gestData["gest_id"]);

  common::addBackdrop(*this, BG_Y);
  common::addPageTitle(*this, "残章抢夺", TITLE_Y);
  auto band = common::kit::image("proBg");
  band->setName("proBg");
  if (band->texture()) band->setWidth(640);
  band->setY(BAND_Y);
  addChild(band);
  // A band without a height counts as 60, so the two texts still get a sensible line: (60 - 30) /
  // 2 puts them 15 below its top.
  const double bandH = band->height() > 0 ? band->height() : 60;
  addChild(common::kit::text(640, 30, common::kit::field(row, "item_name"), 0, BAND_Y + (bandH - 30) / 2,
                             platform::text::HAlign::Center, 24, 0xF8C51E));
  times_ = common::kit::text(200, 30, "", 420, BAND_Y + (bandH - 30) / 2, platform::text::HAlign::Right, 20,
                             0xF2F0BF);
  addChild(times_);
  setTimesLabel();
  close_ = common::addCloseImage(*this, CLOSE_X, TITLE_Y + 5, platform::EventListener(this, &GestPatchLootUI::onClose));

  listArea_ = std::make_shared<platform::Sprite>();
  listArea_->setName("lootList");
  // One listener on the list area serves every row, so rows can be dropped and rebuilt without any
  // listener of their own to take off.
  listArea_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestPatchLootUI::onListTouch));
  addChild(listArea_);

  auto buttonsBg = common::kit::image("listBtnBg");
  buttonsBg->setName("listBtnBg");
  buttonsBg->setY(BUTTONS_BG_Y);
  addChild(buttonsBg);
  auto button = [this](const char* caption, const char* tag, double x) {
    auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, x, BUTTON_Y, caption);
    b->sname = tag;
    b->setName(tag);
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestPatchLootUI::onButton));
    addChild(b);
    return b;
  };
  refreshBtn_ = button("换一拨", kRefresh, 160);
  backBtn_ = button("返回", kBack, 480);

  // Added after the list and the buttons, so the lock layer starts above them.
  lock_ = std::make_shared<common::LockLayer>();
  addChild(lock_);
  vipTable_ = data::DataManager::getConfigData(data::DataManager::T_VIP_TIMES);
  // The list request goes out only from onAdded or the refresh button, so this listener is in
  // place before a reply can come.
  MessageManager::addListener(ModuleMsgEvent::GEST_PATCH_LOOT_GET_LIST, MsgFunc(this, &GestPatchLootUI::showList));
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &GestPatchLootUI::onRoleChange));
  MessageManager::addListener(ModuleMsgEvent::OTHER_CLOSE, MsgFunc(this, &GestPatchLootUI::onOtherClose));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &GestPatchLootUI::onAdded));
}

// Shows attempts left over the maximum: 5 allowed and 7 used read 0/5, not -2/5.
void GestPatchLootUI::setTimesLabel() {
  const int r = remaining(role_);
  times_->setText("抢夺次数" + std::to_string(r > 0 ? r : 0) + "/" + common::kit::field(role_, "max_pk_gest_times"));
}

// Only the first time on the stage: coming back from a fight keeps the rows.
void GestPatchLootUI::onAdded(platform::Event&) {
  if (asked_ || destroyed_) return;
  // Set before the request, so a later return to the stage cannot ask again even if this listener
  // were still attached.
  asked_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &GestPatchLootUI::onAdded));
  getLootUser();
}

// Sends nothing when itemIdField yields no id. The rows already shown stay up until showList gets
// the reply.
void GestPatchLootUI::getLootUser() {
  if (const auto gestId = common::itemIdField(_gestData["gest_id"], "gestPatchLoot"))
    common::sendRequest(Value::object({{"mod", 3}, {"act", 21}, {"item_id", *gestId}}));
}

// Removes both the rows and the nobody text, since either may be left from the last reply;
// showList runs it before each fill.
void GestPatchLootUI::clearList() {
  for (const auto& r : rows_) r->removeFromParent(true);
  rows_.clear();
  if (placeholder_) placeholder_->removeFromParent(true);
  placeholder_.reset();
}

// A refused reply, or one without a list, shows as nobody to loot.
void GestPatchLootUI::showList(const platform::Args& a) {
  if (destroyed_) return;
  clearList();
  const Value reply = a.empty() ? Value() : a[0];
  Value list;
  if (!reply.isObject()) JH_TRACE("gestPatchLoot", "opponents reply is not a record");
  else if (!reply.has("err")) list = reply["data"]["list"];
  // An undefined list is the expected result of a refusal or a missing field and is not traced
  // here; a string or a number in its place is.
  if (!list.isArray() && !list.isUndefined()) JH_TRACE("gestPatchLoot", "opponents are not a list");
  // Counts placed rows, not entries, so a skipped entry leaves no gap: with a bad second of three,
  // the third stands one row height below the first.
  int i = 0;
  if (list.isArray()) {
    for (const auto& entry : list.items()) {
      if (!entry.isObject()) {
        JH_TRACE("gestPatchLoot", "an opponent is not a record");
        continue;
      }
      common::PlayerBrief::forRow(entry, "hero_ico");
      auto row = std::make_shared<common::HeroListBox>(entry, 10);
      row->setPosition((640 - row->rowWidth()) / 2, LIST_Y + i * row->rowHeight());
      listArea_->addChild(row);
      rows_.push_back(row);
      ++i;
    }
  }
  // Reached with no rows after a refusal, an empty list or one where every entry was skipped; all
  // three look the same to the player.
  if (!rows_.empty()) return;
  common::kit::toast(kNobody);
  placeholder_ = common::kit::text(640, 40, kNobody, 0, LIST_Y, platform::text::HAlign::Center, 30, 0xF2F0BF);
  listArea_->addChild(placeholder_);
}

// Finds the row by asking whether the touched object lies within its loot button or its head. A
// release elsewhere on a row does nothing, and nothing is picked while the purchase question is
// open.
void GestPatchLootUI::onListTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || dialog_) return;
  const platform::Touch* t = te->getTouch(listArea_.get(), platform::TouchPhase::Ended);
  if (!t) return;
  for (const auto& row : rows_) {
    if (row->_choseBtn && common::holds(row->_choseBtn.get(), t->target)) return loot(row->_heroData);
    if (row->_head && common::holds(row->_head.get(), t->target)) return openOther(row->_heroData);
  }
}

// Both buttons come here and are told apart by `sname`. Going back only sends the close message,
// as the close image does; the page that opened this one destroys it.
void GestPatchLootUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || dialog_) return;
  auto* b = dynamic_cast<common::ButtomItem*>(e.currentTarget());
  if (!b || !te->getTouch(b, platform::TouchPhase::Ended)) return;
  if (b->sname == kRefresh) getLootUser();
  else if (b->sname == kBack) MessageManager::dispatch(ModuleMsgEvent::GEST_PATCH_LOOT_CLOSE);
}

void GestPatchLootUI::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || dialog_ || !te->getTouch(close_.get(), platform::TouchPhase::Began)) return;
  MessageManager::dispatch(ModuleMsgEvent::GEST_PATCH_LOOT_CLOSE);
}

// The client checks neither the gold nor the opponent: the server decides.
void GestPatchLootUI::loot(const Value& entry) {
  // Kept in a member because the fight may start later, from onDialogOk, when the touched row is
  // no longer at hand.
  _lootData = entry;
  role_ = data::DataManager::getData("role_data");
  const int r = remaining(role_);
  if (r > 0) return fight();
  const int left = role_["gest_buy_times"].toInt();
  if (left > 0) {
    // The price depends on which purchase this would be: r = 0 asks for number 1, and r = -2 asks
    // for number 3.
    const std::string price = data::DataManager::getCostNumByTypeAndTime(Value(COST_TYPE), Value(std::abs(r) + 1));
    // The lookup reports failure as the text "err", which must not end up in the question as a
    // price.
    if (price == "err") return common::kit::toast(kSpent);
    return askPurchase(price, left);
  }
  const int vip = role_["vip_lv"].toInt();
  for (const auto& rule : data::VipUtils::getInstance().rowsOfCode(data::VipUtils::CODE_WGZD)) {
    // A row without a level is passed over whatever its toInt gives, so it cannot be taken for the
    // player's own level.
    if (rule["vip_lv"].toInt() != vip || rule["vip_lv"].isNullish()) continue;
    const std::string tips = common::kit::field(rule, "tips");
    if (!tips.empty()) return common::kit::toast(tips);
    // The first row of the player's level settles it: if its tips are empty, the general message
    // below is shown.
    break;
  }
  common::kit::toast(kSpent);
}

// Runs both for a free attempt and after a confirmed purchase. The request is the same in either
// case and says nothing of the purchase.
void GestPatchLootUI::fight() {
  if (auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR)) bar->show();
  // Entered before the request so that it hears the start reply.
  ModuleManager::enterModule(ModuleName::FIGHT);
  common::sendRequest(
      Value::object({{"mod", 4}, {"act", 6}, {"pk_user_id", _lootData["user_id"]}, {"item_id", _lootData["item_id"]}}));
}

void GestPatchLootUI::askPurchase(const std::string& price, int left) {
  lock_->raise();
  lock_->lock();
  // The rows beneath the veil take no touch while the question is up.
  listArea_->setTouchable(false);
  dialog_ = std::make_shared<common::PublicAlert>(
      3, "是否花费" + price + "元宝增加一次残章抢夺次数？(还能购买" + std::to_string(left) + "次)");
  dialog_->setPosition((640 - dialog_->frame->panelWidth()) / 2, (960 - dialog_->frame->panelHeight()) / 2);
  dialog_->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &GestPatchLootUI::onDialogOk));
  dialog_->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &GestPatchLootUI::onDialogClose));
  lock_->addChild(dialog_);
}

// Undoes what askPurchase set up, the untouchable list included; without that the rows would stay
// dead after the question. With no dialog open it does nothing, so destroy can call it freely.
void GestPatchLootUI::closeDialog() {
  if (!dialog_) return;
  auto keep = dialog_;  // it may be dispatching the event that closes it
  dialog_->removeEventListener(common::PublicAlert::OK, platform::EventListener(this, &GestPatchLootUI::onDialogOk));
  dialog_->removeEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &GestPatchLootUI::onDialogClose));
  dialog_.reset();
  listArea_->setTouchable(true);
  lock_->unlock();
}

// The lock is lifted before the fight is entered, and the opponent comes from `_lootData` as
// stored when the row was picked.
void GestPatchLootUI::onDialogOk(platform::Event&) {
  closeDialog();
  fight();
}

void GestPatchLootUI::onDialogClose(platform::Event&) { closeDialog(); }

// One child page at a time: the earlier one is closed first, and the new name is stored before
// entering so that onOtherClose can find it.
void GestPatchLootUI::openOther(const Value& entry) {
  childModClose();
  _enterModName = ModuleName::OTHER;
  ModuleManager::enterModule(ModuleName::OTHER, Value::object({{"id", entry["user_id"]}}));
}

// Closes only what openOther recorded. The fight module is never stored in `_enterModName`, so it
// is not touched here. Clearing the name first makes a repeated call harmless.
void GestPatchLootUI::childModClose() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void GestPatchLootUI::onOtherClose(const platform::Args&) { childModClose(); }

// Renews the copy before the label, which reads from it; the rows are left as they are.
void GestPatchLootUI::onRoleChange(const platform::Args&) {
  role_ = data::DataManager::getData("role_data");
  setTimesLabel();
}

// The flag goes up first, so a second call returns at once and the touch handlers and showList
// ignore whatever still arrives during the teardown.
void GestPatchLootUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  for (const auto& b : {refreshBtn_, backBtn_})
    b->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestPatchLootUI::onButton));
  close_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestPatchLootUI::onClose));
  listArea_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestPatchLootUI::onListTouch));
  // Still needed although onAdded removes itself, because a page destroyed before it reached the
  // stage has not run onAdded.
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &GestPatchLootUI::onAdded));
  MessageManager::removeListener(ModuleMsgEvent::GEST_PATCH_LOOT_GET_LIST, MsgFunc(this, &GestPatchLootUI::showList));
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &GestPatchLootUI::onRoleChange));
  MessageManager::removeListener(ModuleMsgEvent::OTHER_CLOSE, MsgFunc(this, &GestPatchLootUI::onOtherClose));
  // Must come before the base teardown, since it still uses the list area and the lock layer.
  closeDialog();
  childModClose();
  rows_.clear();
  View::destroy();
}

}  // namespace modules::gestPatchLoot
