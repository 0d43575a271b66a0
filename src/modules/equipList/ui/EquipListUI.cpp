/*
 * Lists candidate pieces of equipment as rows and turns a tap into a pick. The constructor reads
 * the arguments, fills candidates_, builds the rows from it and then listens for touches and for
 * the server's answer. In type 1 a pick runs through choose, sometimes the carry-over question,
 * and then wear, whose request is answered by CHANGE_EQUIP, which closes the chooser. In the other
 * types choose sends the piece back with the close message and no request is made. destroyed_
 * turns late events away once teardown has begun.
 */
#include "modules/equipList/ui/EquipListUI.h"

#include <algorithm>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/WaitBar.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::equipList {

using core::MessageManager;
using data::DataManager;
using events::ModuleMsgEvent;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::Value;

namespace {

// A piece carries its item_id, while rank and need_lv2 for the comparison in asksCarryOver come
// from the base table row. The result may be no object, so buildRows checks it before use.
Value baseItem(const Value& piece) { return DataManager::getConfigDataById(DataManager::T_BASE_ITEM, piece.get("item_id")); }

}  // namespace

EquipListUI::EquipListUI(Value args) {
  setName("equipListUI");
  // The detail and the chooser replace each other.
  if (auto info = core::ModuleManager::getModule(core::ModuleName::EQUIP_INFO, false)) info->destroy();
  const Value a = args.isObject() ? args : Value::object();
  _type = a.get("type").toInt();
  // The row style given to the item boxes: type 1 gives 1, types 2 and 3 give 13.
  _listType = _type == 1 ? 1 : 13;
  const Value data = a.get("data").isObject() ? a.get("data") : Value::object();
  _heroData = data.get("heroData");
  _itemData = data.get("itemData");
  _posData = data.get("posData");

  _pageBg = std::make_shared<common::CommonBg>(640, 860);
  _pageBg->setPosition(0, 100);
  addChild(_pageBg);
  _title = common::addPageTitle(*this, "装备选择", 110);
  _closeBtn = common::addCloseImage(*this, 560, 117, EventListener(this, &EquipListUI::onClose), 60);

  _list = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  _list->setName("equipChoseList");
  _list->setY(LIST_Y);
  addChild(_list);
  // Needs _type and the three data fields set above. buildRows in turn needs _list in place and
  // candidates_ filled, so these calls stay in this order.
  readCandidates(data);
  buildRows();
  _list->addEventListener(TouchEvent::TOUCH, EventListener(this, &EquipListUI::onListTouch));

  // Added after the list and the empty-list text, so the veil and the question are drawn above
  // both.
  _topLayer = std::make_shared<platform::Sprite>();
  addChild(_topLayer);
  MessageManager::addListener(ModuleMsgEvent::CHANGE_EQUIP, core::MsgFunc(this, &EquipListUI::onReply));
}

void EquipListUI::readCandidates(const Value& data) {
  candidates_.clear();
  Value list;
  if (_type == 1) {
    // Slot and item type from the replaced piece, else from the empty slot.
    const bool replacing = _itemData.isObject();
    // The two sources name the slot differently: a worn piece has it in equ_type, an empty slot's
    // record in pos. The item type is called type in both.
    const Value slot = replacing ? _itemData.get("equ_type") : _posData.get("pos");
    const Value kind = replacing ? _itemData.get("type") : _posData.get("type");
    const Value hero = _heroData.isObject() ? _heroData : Value::object();
    list = DataManager::getCanEquipItemWithPosAndLevel(slot, hero.get("hero_lv"), kind, hero.get("position"));
  } else {
    // A missing list is normal and passes silently; a value of another kind is traced. Both go on
    // as an empty array, so no piece is excluded.
    Value cannot = data.get("cannotChoseArr");
    if (!cannot.isArray()) {
      if (!cannot.isNullish()) JH_TRACE("equipList", "cannotChoseArr is not a list; nothing left out");
      cannot = Value::array();
    }
    list = DataManager::getAllEquip(cannot);
  }
  if (!list.isArray()) return;
  for (const auto& r : list.items())
    if (r.isObject()) candidates_.push_back(r);
  // Types 2 and 3 keep the order getAllEquip gave them.
  if (_type != 1) return;
  // Sorts by hero_id rising, then rank falling, then need_lv2 falling; full ties keep their order.
  // Unworn pieces have hero_id 0 and so come before worn ones: (hero 7, rank 5, level 60), (0, 3,
  // 20), (0, 3, 40) becomes (0, 3, 40), (0, 3, 20), (7, 5, 60).
  std::stable_sort(candidates_.begin(), candidates_.end(), [](const Value& a, const Value& b) {
    const double ha = a.get("hero_id").toNumber(), hb = b.get("hero_id").toNumber();
    if (ha != hb) return ha < hb;
    const double ra = a.get("rank").toNumber(), rb = b.get("rank").toNumber();
    if (ra != rb) return ra > rb;
    return a.get("need_lv2").toNumber() > b.get("need_lv2").toNumber();
  });
}

void EquipListUI::buildRows() {
  if (_type == 1 && candidates_.empty()) {
    _noneText = common::kit::text(640, 30, NONE_TEXT, 0, NONE_Y, platform::text::HAlign::Center, 24, 0xFFFFFF);
    _noneText->setName("noneText");
    addChild(_noneText);
  }
  const int self = _heroData.isObject() ? _heroData.get("id").toInt() : 0;
  for (const auto& piece : candidates_) {
    const int wearer = piece.get("hero_id").toInt();
    // Leaves out what the hero already wears. Without the test for self 0, a missing hero would
    // match the unworn pieces, whose wearer is 0 too. Skipped pieces stay in candidates_, so its
    // indexes need not match those of _listArr.
    if (_type == 1 && self != 0 && wearer == self) continue;
    const Value config = baseItem(piece);
    const Value hero = wearer != 0 ? DataManager::getHeroDataById(wearer) : Value::null();
    auto row = std::make_shared<common::ItemListBox>(piece, config.isObject() ? config : Value::object(),
                                                     hero.isObject() ? hero : Value::null(), _listType);
    _listArr.push_back(row);
    _list->addRow(row);
  }
  _list->stack(0, 0, true);
}

void EquipListUI::onListTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(_list.get(), platform::TouchPhase::Ended);
  if (!t || !_list->isTap(*t)) return;
  for (const auto& rowPtr : _listArr) {
    // The copy keeps the row alive through the calls below: a dispatched close can destroy this
    // page, which clears _listArr while the row's _itemData is still in use.
    common::ItemListBoxPtr row = rowPtr;
    if (!common::holds(row.get(), t->target)) continue;
    if (row->_choseBtn && common::holds(row->_choseBtn.get(), t->target)) return choose(row->_itemData);
    if (_type == 1 && row->_itemBox && common::holds(row->_itemBox.get(), t->target)) {
      setTouchable(false);
      MessageManager::dispatch(SHOW_EQUIP, Value::object({{"type", 1},
                                                          {"data", Value::object({{"heroData", _heroData},
                                                                                  {"itemData", row->_itemData}})}}));
    }
    // The row under the finger ends the search, even when the tap hit neither its button nor its
    // icon.
    return;
  }
}

void EquipListUI::choose(const Value& piece) {
  if (_type != 1) {
    // otherData carries the type back, so the receiver can tell which kind of choice the piece
    // answers.
    MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE, Value::object({{"data", piece}, {"otherData", _type}}));
    return;
  }
  const int bagId = piece.get("id").toInt();
  if (asksCarryOver(piece)) return ask(bagId);
  wear(bagId, 0);
}

// True when a piece is being replaced, the new one has never been strengthened, and its base row
// has a higher need_lv2 or rank. From level 30, rank 3 to level 40, rank 2 asks, since 30 < 40; an
// equal level and rank does not, nor does a new piece with intensify_lv 2.
bool EquipListUI::asksCarryOver(const Value& piece) const {
  if (!_itemData.isObject() || piece.get("intensify_lv").toInt() != 0) return false;
  const Value oldRow = baseItem(_itemData), newRow = baseItem(piece);
  return oldRow.get("need_lv2").toInt() < newRow.get("need_lv2").toInt() ||
         oldRow.get("rank").toInt() < newRow.get("rank").toInt();
}

void EquipListUI::ask(int bagId) {
  // A second call while the question is up is ignored, so _choseId keeps the piece the question
  // was asked about.
  if (_alert) return;
  _choseId = bagId;
  _veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
  _veil->setAlpha(0.7);
  _veil->setName("veil");
  _topLayer->addChild(_veil);
  // The rows beneath the veil take no touch while the question is up.
  _list->setTouchable(false);
  // Paired with the unlock in closeQuestion; each way out of the question has to pass through
  // there.
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
  _alert = std::make_shared<common::PublicAlert>(4, ASK_TEXT);
  // Centred on the 640 x 960 stage: an alert of 500 x 300 lands at (70, 330).
  _alert->setPosition((640 - _alert->width()) / 2, (960 - _alert->height()) / 2);
  _alert->addEventListener(common::PublicAlert::OK, EventListener(this, &EquipListUI::onYes));
  _alert->addEventListener(common::PublicAlert::CLOSE, EventListener(this, &EquipListUI::onNo));
  _topLayer->addChild(_alert);
}

// Undoes ask step by step. _choseId is left alone because onYes and onNo still read it afterwards.
void EquipListUI::closeQuestion() {
  if (_veil) _veil->removeFromParent(true);
  _veil.reset();
  _list->setTouchable(true);
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
  common::dismiss(_alert);
}

void EquipListUI::onYes(Event&) {
  closeQuestion();
  wear(_choseId, 1);
}

// No is not a cancel: the piece is worn all the same, with extend 0 instead of 1.
void EquipListUI::onNo(Event&) {
  closeQuestion();
  wear(_choseId, 0);
}

// The loading bar raised here stays up until onReply lowers it. Without hero data the request goes
// out with hero_id 0.
void EquipListUI::wear(int bagId, int extend) {
  common::loadingBar(true);
  const Value hero = _heroData.isObject() ? _heroData.get("id") : Value(0);
  core::net::GameNet::getinstance().sendMsg(
      Value::object({{"mod", 6}, {"act", 3}, {"bag_id", bagId}, {"hero_id", hero.toInt()}, {"extend", extend}}));
}

// Refused or not, the chooser closes: the pushes that follow tell the opener what changed.
void EquipListUI::onReply(const platform::Args&) {
  if (destroyed_) return;
  // Unhooked before the close message goes out, since that message may destroy this page while it
  // is being handled.
  stopHearingReply();
  common::loadingBar(false);
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
}

void EquipListUI::stopHearingReply() {
  MessageManager::removeListener(ModuleMsgEvent::CHANGE_EQUIP, core::MsgFunc(this, &EquipListUI::onReply));
}

void EquipListUI::onClose(Event& e) {
  const auto* te = TouchEvent::cast(e);
  // The close image reacts when the finger goes down, while the rows wait for it to lift.
  if (!te || destroyed_ || !te->getTouch(_closeBtn.get(), platform::TouchPhase::Began)) return;
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
}

void EquipListUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // An open question holds the lock on the bottom menu, so it has to be closed before the page
  // goes.
  if (_alert) closeQuestion();
  if (_list) _list->removeEventListener(TouchEvent::TOUCH, EventListener(this, &EquipListUI::onListTouch));
  if (_closeBtn) _closeBtn->removeEventListener(TouchEvent::TOUCH, EventListener(this, &EquipListUI::onClose));
  stopHearingReply();
  _listArr.clear();
  core::View::destroy();
}

}  // namespace modules::equipList
