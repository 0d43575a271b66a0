/*
 * Shows the friends and enemies lists and turns taps into server requests, alerts and module
 * switches. The first arrival on stage asks for the lists; the reply is kept in _friendData, and
 * showList builds rows from the entry that PAGE picks, so a tab change needs no new request. Two
 * strip buttons serve both tabs and the add-friend mode: their sname says what a tap does, and
 * each change of mode or tab rewrites it. Alerts open one at a time on a lock layer. The
 * constructor registers message listeners that destroy takes off again, and destroyed_ turns away
 * messages that still come.
 */
#include "modules/friend/ui/FriendUI.h"

#include "core/ILoadingBar.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/ListCap.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PlayerBrief.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/SectNet.h"
#include "modules/common/WaitBar.h"
#include "modules/common/WidgetTextures.h"
#include "modules/friend/Friend.h"
#include "modules/home/FeatureHooks.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::friend_ {

using common::holds;
using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using core::MsgFunc;
using events::ModuleMsgEvent;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::Value;
namespace kit = common::kit;

namespace {

// The position here is the tab number: the same index picks the entry in the server's reply and in
// LIST_TYPE. The tag is what onTab and selectTab compare with the sname of the selected tab
// button.
constexpr common::FrameTab kTabs[2] = {{"好友", "friendBtn"}, {"仇人", "enemyBtn"}};

// The caller's sname becomes both the action key and the display name. Later only the key changes,
// so the first button is still named "gotoAddFriend" while its sname is "gestPatch".
common::ButtomItemPtr stripButton(double x, const std::string& caption, const std::string& sname) {
  auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, x, FriendUI::BTN_Y, caption);
  b->sname = sname;
  b->setName(sname);
  return b;
}

}  // namespace

FriendUI::FriendUI() {
  setName("friendUI");
  _roleData = data::DataManager::getData("role_data");
  common::ScreenFrame frame(*this);
  _topPro = frame.resourceBar();
  frame.addTabBackdrop(NAV_BG_Y);
  // PAGE is static and can be written from outside, and it indexes two-element arrays here and in
  // showList, so an out-of-range value falls back to the friends tab.
  if (PAGE < 0 || PAGE > 1) PAGE = 0;
  _nav = frame.addTabs("friendNav", kTabs, PAGE, NAV_Y);
  _nav->addEventListener(common::NavButtomGroup::CLICK, EventListener(this, &FriendUI::onTab));

  _list = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  _list->setName("friendList");
  _list->setY(LIST_Y);
  _list->stack(0, 0, true);
  addChild(_list);
  _list->addEventListener(TouchEvent::TOUCH, EventListener(this, &FriendUI::onListTouch));

  // The input area is built but not added to the screen; enterAddMode puts it in the place of the
  // list. Its y is 200 + 60 = 260, inside the area the list covers.
  _inputArea = std::make_shared<platform::Sprite>();
  _inputArea->setName("addFriendArea");
  _inputArea->setY(LIST_Y + 60);
  auto inputBg = kit::imageFrom(&Friend::assetManager(), "inputBg");
  inputBg->setName("inputBg");
  inputBg->setX(120);
  _inputArea->addChild(inputBg);
  _input = std::make_shared<common::GameInput>(140, 12, 360, 36);
  _input->setName("friendName");
  _inputArea->addChild(_input);

  _btn1 = stripButton(BTN1_X, "添加好友", "gotoAddFriend");
  _btn2 = stripButton(BTN2_X, "撞缘分", "randFriend");
  addChild(_btn1);
  addChild(_btn2);
  _btn1->addEventListener(TouchEvent::TOUCH, EventListener(this, &FriendUI::onStripTouch));
  _btn2->addEventListener(TouchEvent::TOUCH, EventListener(this, &FriendUI::onStripTouch));
  _timesText = kit::text(150, 24, "", TIMES_X, BTN_Y - 12, platform::text::HAlign::Right, 18, 0xFFFFFF);
  _timesText->setName("timesText");
  addChild(_timesText);

  // Added last so that it lies above the list and the strip; enterAddMode relies on this when it
  // inserts the input area just below it.
  _lockLayer = std::make_shared<common::LockLayer>();
  addChild(_lockLayer);

  // The strip and the counter can be filled from the role data already at hand; the rows wait for
  // the reply to askLists.
  btnClick();
  setTimes();
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &FriendUI::onRole));
  MessageManager::addListener(ModuleMsgEvent::FRIEND_DATA, MsgFunc(this, &FriendUI::onFriendData));
  MessageManager::addListener(ModuleMsgEvent::OTHER_CLOSE, MsgFunc(this, &FriendUI::onOtherClose));
  MessageManager::addListener(ModuleMsgEvent::RAND_FRIEND, MsgFunc(this, &FriendUI::onRandFriend));
  addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &FriendUI::onStage));
}

FriendUI::~FriendUI() = default;

// A view can be added to the stage more than once, so asked_ limits this request to the first
// time. Later refreshes come from onRole.
void FriendUI::onStage(Event&) {
  if (asked_ || destroyed_) return;
  asked_ = true;
  askLists();
}

void FriendUI::askLists() { common::sendRequest(Value::object({{"mod", 7}, {"act", 30}})); }

// Uses made are subtracted from the maximum: a maximum of 5 with 2 used leaves 3, and setTimes
// then shows 3/5 on the enemies tab.
int FriendUI::shameLeft() const {
  return _roleData.get("shame_max_times").toInt() - _roleData.get("shame_curr_times").toInt();
}

void FriendUI::setTimes() {
  if (PAGE == 0)
    _timesText->setText("好友数量：" + kit::field(_roleData, "curr_friend") + "/" + kit::field(_roleData, "max_friend"));
  else
    _timesText->setText("羞辱次数：" + std::to_string(shameLeft()) + "/" +
                        std::to_string(_roleData.get("shame_max_times").toInt()));
}

// Rebuilds the rows from scratch out of the stored reply. Before any reply has come _friendData is
// not an array, which gives an empty list and no trace; a trace is written only when a reply is
// there but its tab holds no list.
void FriendUI::showList() {
  _listArr.clear();
  _list->removeAllRows(true);
  const Value tab = _friendData.isArray() ? _friendData[PAGE] : Value();
  const Value list = core::net::capList(tab.isObject() ? tab.get("list") : Value(), "friend list");
  if (!list.isArray()) {
    if (_friendData.isArray()) JH_TRACE("friend", "a tab without a list");
  } else {
    for (const auto& entry : list.items()) {
      // One malformed entry is skipped and the rest of the list still shows.
      if (!entry.isObject()) {
        JH_TRACE("friend", "a player entry that is not an object");
        continue;
      }
      common::PlayerBrief::forRow(entry, "hero_ico");
      auto row = std::make_shared<common::HeroListBox>(entry, LIST_TYPE[PAGE]);
      _listArr.push_back(row);
      _list->addRow(row);
    }
  }
  // The counter depends on PAGE, so it is refreshed even when no rows were built.
  setTimes();
}

// Used both by a tap, through onTab, and by outside callers. After a tap the nav already has the
// right button selected, so it is moved only when it disagrees with the page.
void FriendUI::selectTab(int page) {
  if (destroyed_ || page < 0 || page > 1) return;
  PAGE = page;
  if (!_nav->chickBtn || _nav->chickBtn->sname != kTabs[page].tag) _nav->changeClickBtnById(page, false);
  // Must come before btnClick: leaveAddMode gives the buttons their friends-tab keys, and on the
  // enemies tab btnClick then replaces the first with "gestPatch". In the other order that button
  // would open the add mode.
  if (addMode_) leaveAddMode();
  btnClick();
  _list->scrollToTop();
  showList();
}

void FriendUI::onTab(Event&) {
  if (destroyed_ || !_nav->chickBtn) return;
  for (int i = 0; i < 2; ++i)
    if (_nav->chickBtn->sname == kTabs[i].tag) return selectTab(i);
}

// Sets the keys and captions for the current tab. The second button keeps its key while hidden on
// the enemies tab, which does no harm because onStripTouch skips invisible buttons.
void FriendUI::btnClick() {
  auto caption = [](const common::ButtomItemPtr& b, const std::string& text) {
    if (b->_text) b->_text->setText(common::ButtomItem::spacedCaption(text));
  };
  if (PAGE == 0) {
    _btn1->sname = "gotoAddFriend";
    _btn2->sname = "randFriend";
    caption(_btn1, "添加好友");
    caption(_btn2, "撞缘分");
  } else {
    // One button, in the first place.
    _btn1->sname = "gestPatch";
    caption(_btn1, "武功抢夺");
  }
  _btn2->setVisible(PAGE == 0);
}

// Swaps the list for an emptied input field. The first button keeps its caption and changes only
// its key, so the same button that opened this mode now sends the name.
void FriendUI::enterAddMode() {
  addMode_ = true;
  _list->removeFromParent();
  _input->setText("");
  addChildAt(_inputArea, getChildIndex(_lockLayer.get()));
  _btn1->sname = "addFriend";
  _btn2->sname = "backBtn";
  if (_btn2->_text) _btn2->_text->setText(common::ButtomItem::spacedCaption("返回"));
}

// Undoes enterAddMode. The list goes back just below the first button, and the parent check keeps
// it from being inserted a second time.
void FriendUI::leaveAddMode() {
  addMode_ = false;
  _inputArea->removeFromParent();
  if (!_list->parent()) addChildAt(_list, getChildIndex(_btn1.get()));
  _btn1->sname = "gotoAddFriend";
  _btn2->sname = "randFriend";
  if (_btn2->_text) _btn2->_text->setText(common::ButtomItem::spacedCaption("撞缘分"));
}

void FriendUI::onStripTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  for (const auto& b : {_btn1, _btn2}) {
    if (!b->visible() || !te->getTouch(b.get(), platform::TouchPhase::Ended)) continue;
    return stripAction(b->sname);
  }
}

// The argument refers to the button's own sname, which the mode changes rewrite, so these branches
// must return at once. If "backBtn" went on after leaveAddMode, it would read "randFriend" and
// send the random friend request.
void FriendUI::stripAction(const std::string& sname) {
  if (sname == "gotoAddFriend") return enterAddMode();
  if (sname == "backBtn") return leaveAddMode();
  if (sname == "addFriend") {
    if (_input->text().empty()) return kit::toast("请输入昵称");
    return common::sendRequest(Value::object({{"mod", 7}, {"act", 33}, {"user_name", _input->text()}}));
  }
  if (sname == "randFriend") {
    // Stays up until onRandFriend takes it down.
    common::loadingBar(true);
    return common::sendRequest(Value::object({{"mod", 7}, {"act", 31}}));
  }
  if (sname == "gestPatch") {
    // Holds a reference to this screen across the switch, which may destroy it while its own
    // method is still running.
    const auto keep = shared();
    home::FeatureHooks::buddhistPage = 1;
    ModuleManager::switchModule(ModuleName::BUDDHIST);
  }
}

// Finds the row under a finished tap, then the part of it that was hit: the head opens the
// player's page, the chat button addresses the player in the HUD, and the action button follows
// its sname. A tap elsewhere in a row does nothing.
void FriendUI::onListTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(_list.get(), platform::TouchPhase::Ended);
  if (!t || !_list->isTap(*t)) return;
  for (const auto& rowPtr : _listArr) {
    // The copy keeps the row alive if a handler leads to showList or destroy, which clear
    // _listArr.
    const auto row = rowPtr;
    if (!holds(row.get(), t->target)) continue;
    if (row->_head && holds(row->_head.get(), t->target)) return openOther(row->_heroData.get("user_id"));
    if (row->_chatBtn && holds(row->_chatBtn.get(), t->target)) {
      if (auto hud = bottommenu::BottomMenu::current()) hud->setToUser(kit::field(row->_heroData, "user_name"));
      return;
    }
    if (row->_choseBtn && holds(row->_choseBtn.get(), t->target)) {
      if (row->_choseBtn->sname == "delBtn") return confirmDelete(row->_heroData);
      if (row->_choseBtn->sname == "fightBtn") return humiliate(row->_heroData);
    }
    return;
  }
}

void FriendUI::humiliate(const Value& row) {
  if (shameLeft() <= 0) return kit::toast("剩余次数不足");
  common::loadingBar(true);
  // The battle module hears the reply: it must exist before the request goes.
  ModuleManager::enterModule(ModuleName::FIGHT);
  common::sendRequest(Value::object({{"mod", 4}, {"act", 42}, {"pk_user_id", row.get("user_id")}}));
}

// Closes the previous alert first, then centres the new one on a 640 by 960 stage: a panel 400
// wide and 300 high lands at x 120, y 330.
void FriendUI::openAlert(const common::PublicAlertPtr& alert) {
  closeAlert();
  _lockLayer->raise();
  _lockLayer->lock();
  _alert = alert;
  _alert->setPosition((640 - _alert->frame->panelWidth()) / 2, (960 - _alert->frame->panelHeight()) / 2);
  _alert->addEventListener(common::PublicAlert::CLOSE, EventListener(this, &FriendUI::onAlertClose));
  _lockLayer->addChild(_alert);
}

// Can be called with no alert open. It also clears _randHead, so callers that need something from
// the head must read it first.
void FriendUI::closeAlert() {
  if (_alert) _alert->removeEventListeners(TouchEvent::TOUCH);
  common::dismiss(_alert);
  _randHead = nullptr;
  if (_lockLayer->locked() || _lockLayer->numChildren() > 0) _lockLayer->unlock();
}

void FriendUI::confirmDelete(const Value& row) {
  // The OK event brings no row with it, so the id is kept here for onDeleteOk.
  _choseUserId = row.get("user_id");
  auto alert = std::make_shared<common::PublicAlert>(3, "是否确认删除此好友？");
  openAlert(alert);
  alert->addEventListener(common::PublicAlert::OK, EventListener(this, &FriendUI::onDeleteOk));
}

void FriendUI::onDeleteOk(Event&) {
  const Value id = _choseUserId;
  closeAlert();
  common::sendRequest(Value::object({{"mod", 7}, {"act", 34}, {"friend_id", id}}));
}

void FriendUI::onAlertClose(Event&) { closeAlert(); }

void FriendUI::onRandFriend(const platform::Args& a) {
  if (destroyed_) return;
  MessageManager::dispatch(ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY);
  // Comes before the reply is checked, so a refusal ends the wait as well.
  common::loadingBar(false);
  showRandFriend(a.empty() ? Value() : a[0]);
}

// Refused replies are dropped silently, while an accepted one without a user object is traced. The
// head and the two labels are added to the alert before it opens.
void FriendUI::showRandFriend(const Value& reply) {
  if (destroyed_ || !reply.isObject() || !reply.get("err").isNullish()) return;
  const Value data = reply.get("data");
  const Value user = data.isObject() ? data.get("userInfo") : Value();
  if (!user.isObject()) {
    JH_TRACE("friend", "a random friend that is not an object");
    return;
  }
  common::PlayerBrief::forRow(user, "hero_ico");
  auto alert = std::make_shared<common::PublicAlert>(1, "天道好运，玄机暗藏，缘分天注与此人成为好友");
  auto head = std::make_shared<common::TeamHeadBox>(user, 8);
  head->setName("randHead");
  head->setPosition(120, 200);
  alert->addChild(head);
  auto name = kit::text(200, 26, kit::field(user, "user_name"), 240, 210, platform::text::HAlign::Left, 22);
  name->setName("randName");
  alert->addChild(name);
  auto level = kit::text(200, 26, "等级：" + kit::field(user, "level"), 240, 245, platform::text::HAlign::Left, 20);
  level->setName("randLevel");
  alert->addChild(level);
  openAlert(alert);
  // Must follow openAlert, whose closeAlert would set it back to null and leave the head without a
  // reaction to taps.
  _randHead = head;
  alert->addEventListener(TouchEvent::TOUCH, EventListener(this, &FriendUI::onAlertTouch));
}

void FriendUI::onAlertTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !_randHead || !te->getTouch(_randHead.get(), platform::TouchPhase::Ended)) return;
  // Read before closeAlert, which drops the head.
  const Value id = _randHead->myData.get("user_id");
  closeAlert();
  openOther(id);
}

void FriendUI::openOther(const Value& userId) {
  closeOther();
  _enterModName = ModuleName::OTHER;
  ModuleManager::enterModule(ModuleName::OTHER, Value::object({{"id", userId}}));
}

void FriendUI::closeOther() {
  if (_enterModName.empty()) return;
  // The name is copied and cleared before the module is destroyed, so if that leads back here
  // through OTHER_CLOSE, the second call finds nothing to do.
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void FriendUI::onOtherClose(const platform::Args&) {
  if (!destroyed_) closeOther();
}

// The payload is an array with one object per tab. A reply of another shape leaves the present
// lists and rows as they are.
void FriendUI::onFriendData(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = a.empty() ? Value() : a[0];
  const Value data = reply.isObject() ? reply.get("data") : Value();
  if (!data.isArray()) {
    JH_TRACE("friend", "friend lists that are not a list");
    return;
  }
  _friendData = data;
  showList();
}

// Any change of role data refreshes the header and the counter and asks for the lists again; the
// rows follow when onFriendData gets the answer.
void FriendUI::onRole(const platform::Args&) {
  if (destroyed_) return;
  _roleData = data::DataManager::getData("role_data");
  _topPro->setPro(_roleData);
  setTimes();
  askLists();
}

void FriendUI::destroy() {
  if (destroyed_) return;
  // Set before the teardown so that messages and touches raised by the steps below find their
  // handlers closed.
  destroyed_ = true;
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &FriendUI::onRole));
  MessageManager::removeListener(ModuleMsgEvent::FRIEND_DATA, MsgFunc(this, &FriendUI::onFriendData));
  MessageManager::removeListener(ModuleMsgEvent::OTHER_CLOSE, MsgFunc(this, &FriendUI::onOtherClose));
  MessageManager::removeListener(ModuleMsgEvent::RAND_FRIEND, MsgFunc(this, &FriendUI::onRandFriend));
  MessageManager::dispatch(ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY);
  closeOther();
  closeAlert();
  _nav->distory();
  _nav->removeEventListener(common::NavButtomGroup::CLICK, EventListener(this, &FriendUI::onTab));
  _list->removeEventListener(TouchEvent::TOUCH, EventListener(this, &FriendUI::onListTouch));
  _btn1->removeEventListener(TouchEvent::TOUCH, EventListener(this, &FriendUI::onStripTouch));
  _btn2->removeEventListener(TouchEvent::TOUCH, EventListener(this, &FriendUI::onStripTouch));
  removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &FriendUI::onStage));
  _listArr.clear();
  // The list or the input area, whichever is off the display tree, is not among the children when
  // View::destroy runs, so it is disposed of by hand: the input area normally, the list in add
  // mode.
  if (!_list->parent()) _list->dispose();
  if (!_inputArea->parent()) _inputArea->dispose();
  core::View::destroy();
}

}  // namespace modules::friend_
