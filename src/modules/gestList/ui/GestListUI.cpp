/*
 * Builds the chooser once, in the constructor: the arguments fix the mode, candidates() yields the
 * sorted rows, and each row becomes a box held in both _listArr and _list. In wear mode a touch on
 * a row sends the wear request or dispatches SHOW_GEST, and the message WEAR_REPLY leads to
 * CHILD_MOD_CLOSE. In fodder mode tick changes go to countTicks(), and the confirm button
 * dispatches LIST_CLOSE with the ticked ids. The tick boxes themselves hold the selection, so
 * ticked() reads it afresh on each call.
 */
#include "modules/gestList/ui/GestListUI.h"

#include <algorithm>

#include "core/ILoadingBar.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/SectNet.h"
#include "modules/common/TitleBox.h"
#include "modules/gestList/GestList.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::gestList {

using core::MessageManager;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::Value;

namespace {

constexpr const char* kNoneToWear = "没有可穿戴的武功";
constexpr const char* kChoseOne = "至少选择一个武功";

// Gives null when the row has no choose button or one of another type, so callers test the result
// before using it.
common::ChoseBox* tickOf(const common::ItemListBox& row) {
  return dynamic_cast<common::ChoseBox*>(row._choseBtn.get());
}

}  // namespace

GestListUI::GestListUI(Value args) : _args(std::move(args)) {
  if (auto m = core::ModuleManager::getModule(core::ModuleName::GEST_INFO, false)) m->destroy();
  if (!_args.isObject()) {
    if (!_args.isNullish()) JH_TRACE("gestList", "arguments that are not an object");
    _args = Value::object();
  }
  // Any value but 1 becomes 2, so the later code has just two modes to tell apart; a type of 7,
  // for example, gives fodder mode.
  _mode = _args.get("type").toInt() == 1 ? 1 : 2;
  Value data = _args.get("data");
  if (!data.isObject()) data = Value::object();
  _heroData = data.get("heroData");
  _itemData = data.get("itemData");
  MessageManager::addListener(WEAR_REPLY, core::MsgFunc(this, &GestListUI::onWearReply));
  hearing_ = true;

  common::addBackdrop(*this);
  auto title = std::make_shared<common::TitleBox>("武功选择");
  title->setPosition(0, 90);
  addChild(title);
  _closeBtn = common::addCloseImage(*this, 560, 95, EventListener(this, &GestListUI::onClose));

  const bool wear = _mode == 1;
  _list = std::make_shared<platform::ui::LongList>(640, wear ? WEAR_H : FODDER_H);
  _list->setPosition(0, LIST_Y);
  addChild(_list);
  if (!wear) {
    _btnBg = common::kit::imageFrom(&GestList::assetManager(), "listBtnBg");
    _btnBg->setPosition(0, LIST_Y + FODDER_H);
    addChild(_btnBg);
    _choseBtn = std::make_shared<common::KitButton>("globalBtn1", true, 320, LIST_Y + FODDER_H + 55, "选择");
    _choseBtn->addEventListener(TouchEvent::TOUCH, EventListener(this, &GestListUI::onChose));
    addChild(_choseBtn);
  }

  const Value rows = candidates(_mode, data);
  // The ids ticked on an earlier visit, if the caller passes them back. A value of the wrong kind
  // is logged and dropped, and the list then opens with nothing ticked.
  Value chosen = data.get("otherData").get("choseData");
  if (!chosen.isNullish() && !chosen.isArray()) {
    JH_TRACE("gestList", "choseData that is not a list");
    chosen = Value();
  }
  for (const Value& row : rows.items()) {
    const Value config = data::DataManager::getConfigDataById("base_item", row.get("item_id"));
    // A hero_id of 0 means nobody wears the manual, so no hero is looked up and the box gets null.
    const Value wearer =
        row.get("hero_id").toInt64() != 0 ? data::DataManager::getHeroDataById(row.get("hero_id")) : Value::null();
    auto box = std::make_shared<common::ItemListBox>(row, config, wearer.isObject() ? wearer : Value::null(), _mode,
                                                     MAX_CHOSE);
    if (!wear) {
      if (box->_itemBox) box->_itemBox->setTouchable(false);
      if (auto* tick = tickOf(*box)) {
        // Earlier ticks are restored before the listener is added, so restoring one does not reach
        // onTickChange() while the list is half built. The countTicks() call at the end of the
        // constructor brings the totals up to date instead.
        for (const Value& id : chosen.items())
          if (id.toNumber() == row.get("id").toNumber()) tick->setChose();
        tick->addEventListener(common::ChoseBox::CHOSE_CHANGE, EventListener(this, &GestListUI::onTickChange));
      }
    }
    _listArr.push_back(box);
    _list->addRow(box);
  }
  _list->stack(0, 0, true);
  _list->addEventListener(TouchEvent::TOUCH, EventListener(this, &GestListUI::onListTouch));
  if (wear && _listArr.empty()) {
    _emptyText = common::kit::text(640, 40, kNoneToWear, 0, 400, platform::text::HAlign::Center, 26);
    addChild(_emptyText);
  }
  if (!wear) countTicks();
}

GestListUI::~GestListUI() { stopHearing(); }

Value GestListUI::candidates(int mode, const Value& data) {
  const Value item = data.get("itemData");
  Value list;
  if (mode == 1) {
    const Value pos = data.get("posData");
    // With a manual already in the slot, its own equ_type and type steer the search; for an empty
    // slot the same two values come from posData.
    const bool worn = item.isObject();
    const Value kind = worn ? item.get("equ_type") : pos.get("pos");
    const Value type = worn ? item.get("type") : pos.get("type");
    const Value hero = data.get("heroData");
    list = data::DataManager::getCanEquipItemWithPosAndLevel(kind, hero.get("hero_lv"), type, hero.get("position"));
  } else {
    list = data::DataManager::getItemDataByTypeId(Value(6));
  }
  std::vector<Value> rows;
  if (list.isArray()) {
    for (const Value& r : list.items()) {
      if (!r.isObject()) continue;
      if (item.isObject() && r.get("id").toNumber() == item.get("id").toNumber()) continue;
      rows.push_back(r);
    }
  }
  // Sorts by hero_id upwards, then rank and item_id downwards. Rows (hero 4, rank 9), (hero 0,
  // rank 3) and (hero 0, rank 5) come out as hero 0 rank 5, hero 0 rank 3, hero 4 rank 9. Rows
  // equal in all three keys keep their source order, and the comparison must return false for them
  // to stay a valid ordering.
  std::stable_sort(rows.begin(), rows.end(), [](const Value& a, const Value& b) {
    for (auto [key, asc] : {std::pair{"hero_id", true}, {"rank", false}, {"item_id", false}}) {
      const double x = a.get(key).toNumber(), y = b.get(key).toNumber();
      if (x != y) return asc ? x < y : x > y;
    }
    return false;
  });
  Value out = Value::array();
  for (auto& r : rows) out.push(r);
  return out;
}

Value GestListUI::ticked() const {
  Value ids = Value::array();
  for (const auto& row : _listArr)
    if (auto* tick = tickOf(*row); tick && tick->_status) ids.push(Value(row->_itemData.get("id").toInt64()));
  return ids;
}

// Gives every box the same total, because the limit spans the whole list while a box by itself
// knows just its own tick. With three rows ticked, each box holds 3.
void GestListUI::countTicks() {
  const int n = static_cast<int>(ticked().items().size());
  for (const auto& row : _listArr)
    if (auto* tick = tickOf(*row)) tick->_nowChoseNum = n;
}

void GestListUI::onTickChange(Event&) { countTicks(); }

void GestListUI::onListTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_ || _mode != 1 || !te->getTouch(_list.get(), platform::TouchPhase::Began)) return;
  auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
  for (const auto& rowPtr : _listArr) {
    // This copy keeps the row alive while its touch is handled, even if a listener reached through
    // the dispatch below destroys the screen and empties _listArr.
    const common::ItemListBoxPtr row = rowPtr;
    if (!common::holds(row.get(), target)) continue;
    if (row->_choseBtn && common::holds(row->_choseBtn.get(), target)) {
      if (auto* bar = dynamic_cast<core::ILoadingBar*>(
              core::ModuleManager::getModule(core::ModuleName::LOADINGBAR).get()))
        bar->show();
      common::sendRequest(Value::object({{"mod", 6},
                                         {"act", 3},
                                         {"bag_id", row->_itemData.get("id").toInt64()},
                                         {"hero_id", _heroData.get("id").toInt64()}}));
    } else if (row->_itemBox && common::holds(row->_itemBox.get(), target)) {
      // Touches go off before the dispatch, so a second tap cannot announce a manual again while
      // the first is being handled.
      setTouchable(false);
      MessageManager::dispatch(
          SHOW_GEST,
          Value::object({{"type", 1}, {"data", Value::object({{"heroData", _heroData}, {"itemData", row->_itemData}})}}));
    }
    // Leaving the loop here matters beyond saving time: the dispatch may have changed _listArr,
    // and going on would use iterators that are no longer valid.
    return;
  }
}

void GestListUI::onClose(Event& e) {
  const auto* te = TouchEvent::cast(e);
  // Closing sends no arguments, whereas a confirmed choice carries listBack; that is how a
  // receiver can tell the two apart.
  if (te && te->getTouch(_closeBtn.get(), platform::TouchPhase::Began)) MessageManager::dispatch(LIST_CLOSE);
}

void GestListUI::onChose(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !te->getTouch(_choseBtn.get(), platform::TouchPhase::Ended)) return;
  const Value ids = ticked();
  if (ids.items().empty()) {
    common::kit::toast(kChoseOne);
    return;
  }
  MessageManager::dispatch(LIST_CLOSE, Value::object({{"listBack", ids}}));
}

void GestListUI::onWearReply(const platform::Args&) {
  // Listening ends first, so a further message under the same id cannot close the screen a second
  // time.
  stopHearing();
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
  MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

// Called from the reply, destroy() and the destructor; the flag makes the removal happen once,
// whichever comes first.
void GestListUI::stopHearing() {
  if (!hearing_) return;
  hearing_ = false;
  MessageManager::removeListener(WEAR_REPLY, core::MsgFunc(this, &GestListUI::onWearReply));
}

void GestListUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  stopHearing();
  if (_list) {
    _list->removeEventListener(TouchEvent::TOUCH, EventListener(this, &GestListUI::onListTouch));
    // The tick listeners must go while _listArr still holds the rows, so this loop runs before the
    // rows are removed and the vector is cleared.
    for (const auto& row : _listArr)
      if (auto* tick = tickOf(*row))
        tick->removeEventListener(common::ChoseBox::CHOSE_CHANGE, EventListener(this, &GestListUI::onTickChange));
    _list->removeAllRows(true);
  }
  _listArr.clear();
  core::View::destroy();
}

}  // namespace modules::gestList
