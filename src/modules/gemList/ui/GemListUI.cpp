/*
 * Lets the player tick gems for a piece of equipment and sends the choice to the server. The
 * constructor builds the frame and calls work(), which settles whether a gem is replaced or free
 * slots are filled, which kinds are allowed and how many ticks fit. onChoseChange() keeps the
 * ticks to one per kind and onOk() sends the ticked ids. The server's reply and the close button
 * both just dispatch GEM_LIST_CLOSE; the view does not remove itself.
 */
#include "modules/gemList/ui/GemListUI.h"

#include <algorithm>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/WaitBar.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::gemList {

using common::ChoseBox;
using common::ItemListBox;
using core::MessageManager;
using data::DataManager;
using events::ModuleMsgEvent;
using platform::EventListener;
using platform::TouchEvent;
using platform::Value;

namespace {

constexpr const char* kNoGems = "背包里没有可镶嵌的宝石";
constexpr const char* kChooseOne = "请选择宝石";
constexpr const char* kOnePerKind = "同类宝石只能选择一颗";

// Null when the row has no tick button or it is of another class, so the result is tested before
// use.
ChoseBox* tickOf(const ItemListBox& row) { return dynamic_cast<ChoseBox*>(row._choseBtn.get()); }

}  // namespace

GemListUI::GemListUI(Value args) {
  setName("gemListUI");
  _bg = common::addBackdrop(*this);
  _title = common::addPageTitle(*this, "宝石列表", 110);
  _closeBtn = common::addCloseImage(*this, 560, 117, EventListener(this, &GemListUI::onClose), 60);
  _list = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  _list->setName("gemChoseList");
  _list->setY(LIST_Y);
  addChild(_list);
  _okBtn = std::make_shared<common::KitButton>("globalBtn1", true, 320, LIST_Y + LIST_H + 50, "确定");
  _okBtn->sname = "okBtn";
  _okBtn->setName("okBtn");
  _okBtn->addEventListener(TouchEvent::TOUCH, EventListener(this, &GemListUI::onOk));
  addChild(_okBtn);
  // Arguments that are not an object become an empty one, so work() can read its keys without
  // checking.
  work(args.isObject() ? args : Value::object());
  MessageManager::addListener(ModuleMsgEvent::GEM_INLAY, core::MsgFunc(this, &GemListUI::onReply));
}

// Mode, kinds, limit and candidates, decided once. Anything unreadable leaves no candidates.
void GemListUI::work(const Value& args) {
  const Value pos = args.get("pos");
  const std::string posText = pos.isString() ? pos.toText() : std::string();
  // The inlay page sends "gemBox" plus an index counted from 0, so "gemBox2" is the third slot.
  const auto slot = ItemListBox::socketIndex(posText);
  _itemData = DataManager::getBagDataById(args.get("itemId"));
  Value candidates = Value::array();
  if (!slot || !_itemData.isObject()) {
    JH_TRACE("gemList", "no slot ", posText, " on piece ", args.get("itemId").toText());
  } else {
    const Value config = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, _itemData.get("item_id"));
    const int sockets = config.isObject() ? config.get("equ_inlay_number").toInt() : 0;
    const Value inlaid = DataManager::getGemDataByData(_itemData.get("inlay_attr"));
    const int count = static_cast<int>(inlaid.size());
    // The inlaid gems take the first slots, so an index below their number is occupied: with 2
    // gems in 4 sockets, slot 1 replaces a gem and slot 2 adds one.
    replacing_ = *slot < count;
    // Kinds already in the piece are left out, since it holds one gem of each kind.
    for (int kind : GEM_KINDS) {
      bool taken = false;
      for (const auto& g : inlaid.items()) taken = taken || g.get("id").toInt() == kind;
      if (!taken) _canChoseGemType.push_back(kind);
    }
    Value excluded;
    if (replacing_) {
      const Value gem = inlaid.at(static_cast<std::size_t>(*slot));
      // The loop above dropped this gem's kind as taken, but replacing the gem frees it, so it is
      // allowed again. The gem itself goes into `excluded`.
      _canChoseGemType.push_back(gem.get("id").toInt());
      excluded = Value::array({gem.get("gemId")});
      _maxChoseNum = 1;
      // onOk() sends this as `pos`: the slot counted from 1 when replacing, 0 when adding.
      _replacePos = *slot + 1;
    } else {
      // One tick for each free socket: 4 sockets holding 1 gem allow 3.
      _maxChoseNum = sockets - count;
      _replacePos = 0;
    }
    Value kinds = Value::array();
    for (int k : _canChoseGemType) kinds.push(k);
    candidates = DataManager::getGemDataByGemType(kinds, excluded);
  }
  // Leaves before any row is made; onOk() then finds no tick and sends nothing.
  if (candidates.size() == 0) {
    common::kit::toast(kNoGems);
    return;
  }
  for (const auto& gem : candidates.items()) {
    const Value config = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, gem.get("item_id"));
    auto row = std::make_shared<ItemListBox>(gem, config.isObject() ? config : Value::object(), Value::null(), ROW_TYPE);
    // The box's own default (0 = no limit) must not stand: a full piece takes nothing.
    if (auto* box = tickOf(*row)) {
      box->setMax(_maxChoseNum);
      box->addEventListener(ChoseBox::CHOSE_CHANGE, EventListener(this, &GemListUI::onChoseChange));
    }
    _listArr.push_back(row);
    _list->addRow(row);
  }
  _list->stack(0, 0, true);
}

int GemListUI::kindOf(const ItemListBox& row) const { return row._itemConfig.get("equ_type").toInt(); }

void GemListUI::onChoseChange(platform::Event& e) {
  if (destroyed_) return;
  for (const auto& row : _listArr) {
    auto* box = tickOf(*row);
    if (!box || box != e.currentTarget()) continue;
    const int kind = kindOf(*row);
    const auto at = std::find(_choseType.begin(), _choseType.end(), kind);
    // The box has already changed when the event arrives, so a false _status means it was just
    // unticked and its kind is free again.
    if (!box->_status) {
      if (at != _choseType.end()) _choseType.erase(at);
    } else if (at == _choseType.end()) {
      _choseType.push_back(kind);
    } else {
      // Takes back the new tick and leaves the kind filed for the row ticked earlier. This relies
      // on setUnChose() sending no CHOSE_CHANGE, or this handler would run again and drop that
      // kind.
      box->setUnChose();
      common::kit::toast(kOnePerKind);
    }
    break;
  }
  // Counted afresh after a possible undo, then copied to the boxes, so each one can hold the total
  // of the whole list against the limit from setMax().
  int ticked = 0;
  for (const auto& row : _listArr)
    if (auto* box = tickOf(*row); box && box->_status) ++ticked;
  for (const auto& row : _listArr)
    if (auto* box = tickOf(*row)) box->_nowChoseNum = ticked;
}

void GemListUI::onClose(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  // Acts as the touch begins, while the confirm button waits for it to end.
  if (destroyed_ || !te || !te->getTouch(_closeBtn.get(), platform::TouchPhase::Began)) return;
  MessageManager::dispatch(ModuleMsgEvent::GEM_LIST_CLOSE);
}

void GemListUI::onOk(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (destroyed_ || !te || !te->getTouch(_okBtn.get(), platform::TouchPhase::Ended)) return;
  std::string ids;
  for (const auto& row : _listArr) {
    auto* box = tickOf(*row);
    if (!box || !box->_status) continue;
    // The comma goes before each id but the first: ticked gems with item_id 301 and 305 give
    // "301,305".
    if (!ids.empty()) ids += ",";
    ids += common::kit::field(row->_itemData, "item_id");
  }
  if (ids.empty()) {
    common::kit::toast(kChooseOne);
    return;
  }
  common::loadingBar(true);
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 6},
                                 {"act", 4},
                                 {"bag_id", _itemData.get("id").toInt()},
                                 {"stoneIds", ids},
                                 {"pos", _replacePos}}));
}

// A refusal closes the chooser like a success.
void GemListUI::onReply(const platform::Args&) {
  if (destroyed_) return;
  common::loadingBar(false);
  // Stays the last step, because the inlay page answers this message by destroying the module that
  // hosts this view.
  MessageManager::dispatch(ModuleMsgEvent::GEM_LIST_CLOSE);
}

void GemListUI::destroy() {
  if (destroyed_) return;
  // Set before the teardown, so a handler reached during it returns at once and a second call does
  // nothing.
  destroyed_ = true;
  MessageManager::removeListener(ModuleMsgEvent::GEM_INLAY, core::MsgFunc(this, &GemListUI::onReply));
  _closeBtn->removeEventListener(TouchEvent::TOUCH, EventListener(this, &GemListUI::onClose));
  _okBtn->removeEventListener(TouchEvent::TOUCH, EventListener(this, &GemListUI::onOk));
  // Done while _listArr still holds the rows; after clear() their boxes could not be reached from
  // here.
  for (const auto& row : _listArr)
    if (auto* box = tickOf(*row)) box->removeEventListener(ChoseBox::CHOSE_CHANGE, EventListener(this, &GemListUI::onChoseChange));
  _listArr.clear();
  if (_list) _list->removeAllRows(true);
  View::destroy();
}

}  // namespace modules::gemList
