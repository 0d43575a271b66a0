/*
 * Shows the bag's mergeable gems as rows and carries a tap through to a merge request and its
 * banner. A tap on the list ends in showInfo, merge or toggle; merge only sends the request, and
 * the rows change when the bag store does. The reply and the bag change are heard separately:
 * onReply sets _armed, while onBag rebuilds the rows and restarts bannerTimer_, whose end shows
 * the banner if _armed is set by then. _showItemId carries the expanded row over a rebuild.
 */
#include "modules/gemMerge/ui/GemMergeUI.h"

#include <algorithm>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/WaitBar.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::gemMerge {

using common::holds;
using common::ItemListBox;
using core::MessageManager;
using core::MsgFunc;
using data::DataManager;
using platform::EventListener;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {

// kFullStack only orders the rows. What a merge really needs is the rule's sync_number, read in
// merge().
constexpr int kGemMergeFlag = 1, kFullStack = 3, kTopGrade = 10;

// Climbs from the touched object to the row's direct child, so a touch on something nested inside
// a button still finds the button. Gives null when the row itself was touched or that child is no
// ButtomItem.
common::ButtomItem* buttonOf(ItemListBox& row, platform::DisplayObject* target) {
  for (auto* o = target; o && o != &row; o = o->parent())
    if (o->parent() == &row) return dynamic_cast<common::ButtomItem*>(o);
  return nullptr;
}

Value baseItem(const Value& id) { return DataManager::getConfigDataById(DataManager::T_BASE_ITEM, id); }

}  // namespace

GemMergeUI::GemMergeUI(Value) {
  setName("gemMergeUI");
  common::PublicTimes::setTimeWidthPos(kGemMergeFlag);
  _list = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  _list->setName("gemMergeList");
  _list->setY(LIST_Y);
  addChild(_list);
  buildList();
  _list->addEventListener(TouchEvent::TOUCH, EventListener(this, &GemMergeUI::onListTouch));
  bannerTimer_.addCompleteListener(platform::Callback<>(this, &GemMergeUI::onBannerTime));
  MessageManager::addListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &GemMergeUI::onBag));
  MessageManager::addListener(events::ModuleMsgEvent::GEM_MERGE, MsgFunc(this, &GemMergeUI::onReply));
}

// The timer's callback points at this object, so it must not outlive the page even when destroy()
// was not called.
GemMergeUI::~GemMergeUI() { bannerTimer_.stop(); }

// The kind and rank are the item's own, written onto the store's rows as the rows' icons read them.
std::vector<Value> GemMergeUI::gemRows() {
  std::vector<Value> out;
  const Value bag = DataManager::getBagDataByTypeId(4);
  if (!bag.isArray()) return out;
  for (auto r : bag.items()) {
    if (!r.isObject()) continue;
    const Value config = baseItem(r.get("item_id"));
    if (!config.isObject() || config.get("need_lv").toInt() == kTopGrade) continue;
    // A gem no rule merges (the top of its line) has no count to reach and nothing to become.
    if (!DataManager::getNextMergeDataByItemId(config.get("id")).isObject()) continue;
    // Set before the sort, because the comparison reads both fields from the row and not from the
    // config.
    r.set("equ_type", config.get("equ_type"));
    r.set("rank", config.get("rank"));
    out.push_back(r);
  }
  // Fullness is a yes or no: stacks of 7 and 3 tie and the kind decides, while a stack of 3 of
  // kind 5 goes before a stack of 2 of kind 9. Full ties keep the bag's order.
  std::stable_sort(out.begin(), out.end(), [](const Value& a, const Value& b) {
    const bool fa = a.get("num").toNumber() >= kFullStack, fb = b.get("num").toNumber() >= kFullStack;
    if (fa != fb) return fa;
    const double ka = a.get("equ_type").toNumber(), kb = b.get("equ_type").toNumber();
    if (ka != kb) return ka > kb;
    return a.get("rank").toNumber() < b.get("rank").toNumber();
  });
  return out;
}

// Makes all rows anew from the store. The row whose bag id equals _showItemId opens again; 0
// stands for no open row.
void GemMergeUI::buildList() {
  _listArr.clear();
  _list->removeAllRows(true);
  bool expanded = false;
  for (const auto& gem : gemRows()) {
    const bool open = gem.get("id").toInt() == _showItemId;
    expanded = expanded || open;
    const Value config = baseItem(gem.get("item_id"));
    auto row = std::make_shared<ItemListBox>(gem, config, Value::null(), open ? OPEN : CLOSED);
    _listArr.push_back(row);
    _list->addRow(row);
  }
  // A stack merged away leaves nothing expanded.
  if (!expanded) _showItemId = 0;
  _list->stack(0, 0, true);
}

// Looks up by the bag row's id, not the item id; null when that stack is not listed.
common::ItemListBoxPtr GemMergeUI::rowOf(int bagId) const {
  for (const auto& r : _listArr)
    if (r->_itemData.get("id").toInt() == bagId) return r;
  return nullptr;
}

void GemMergeUI::onListTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(_list.get(), TouchPhase::Ended);
  if (!t || !_list->isTap(*t)) return;
  auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
  for (const auto& rowPtr : _listArr) {
    common::ItemListBoxPtr row = rowPtr;  // kept: a merge may rebuild the list
    if (!holds(row.get(), target)) continue;
    // The icon is tested first, then the buttons, and what is left of the row toggles it. A button
    // with another name does nothing, but still keeps the row from toggling.
    if (row->_itemBox && holds(row->_itemBox.get(), target)) {
      showInfo(*row);
    } else if (auto* b = buttonOf(*row, target)) {
      if (b->sname == "gemMergeBtn") merge(*row, 1);
      else if (b->sname == "maxGemMergeBtn") merge(*row, -1);
    } else {
      toggle(*row);
    }
    return;
  }
}

void GemMergeUI::toggle(ItemListBox& target) {
  // Read before any style changes, so that a tap on the open row closes it instead of opening it
  // again.
  const bool wasOpen = target._type == OPEN;
  for (auto& r : _listArr)
    if (r.get() != &target && r->_type != CLOSED) r->changeStyle(CLOSED);
  target.changeStyle(wasOpen ? CLOSED : OPEN);
  _showItemId = wasOpen ? 0 : target._itemData.get("id").toInt();
  _list->restack();
}

// The client's own check: a stack short of its rule sends nothing.
void GemMergeUI::merge(ItemListBox& row, int number) {
  // With a sync_number of 3, a stack of 2 gets the toast and a stack of 3 is sent. A missing rule
  // makes need 0, so it has to be refused by its own test.
  const Value rule = DataManager::getNextMergeDataByItemId(row._itemConfig.get("id"));
  const double need = rule.isObject() ? rule.get("sync_number").toNumber() : 0;
  if (!rule.isObject() || row._itemData.get("num").toNumber() < need) {
    common::kit::toast(SHORT_TEXT);
    return;
  }
  // The bar stays up until onReply takes it down.
  common::loadingBar(true);
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 6}, {"act", 16}, {"gem_id", row._itemConfig.get("id").toInt()}, {"number", number}}));
}

void GemMergeUI::showInfo(const ItemListBox& row) {
  // Box and veil are made on the first use and kept; closing only takes them off the page.
  if (!_infoBox) {
    _veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
    _veil->setAlpha(0.7);
    _infoBox = std::make_shared<common::InfoBox>();
    _infoBox->setName("infoBox");
    _infoBox->addEventListener(common::InfoBox::CLOSE, EventListener(this, &GemMergeUI::onInfoClose));
  }
  _infoBox->setShowItem(row._itemData, row._itemConfig);
  _infoBox->setPosition((640 - common::InfoBox::PANEL_W) / 2, (960 - common::InfoBox::PANEL_H) / 2);
  // The veil covers the whole screen whatever the page's own place.
  const auto origin = globalToLocal({0, 0});
  // On an unscaled page standing at y 100 the origin is y -100, which puts the veil at the
  // screen's top; the box adds the same shift to its centred place.
  _veil->setPosition(origin.x, origin.y);
  _infoBox->setPosition(origin.x + _infoBox->x(), origin.y + _infoBox->y());
  // The veil goes in before the box, so it covers the list but not the box.
  addChild(_veil);
  addChild(_infoBox);
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
}

void GemMergeUI::onInfoClose(platform::Event&) { closeInfo(); }

void GemMergeUI::closeInfo() {
  if (_infoBox) _infoBox->removeFromParent();
  if (_veil) _veil->removeFromParent();
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

void GemMergeUI::onBag(const platform::Args&) {
  if (destroyed_) return;
  buildList();
  // The timer runs once per start, so it is reset to run again. Each bag change starts the 500 ms
  // over, and several in quick succession lead to one check after the last.
  bannerTimer_.reset();
  bannerTimer_.start();
}

// Only a merge that went through arms the banner; a refusal just lets go of the bar.
void GemMergeUI::onReply(const platform::Args& a) {
  if (destroyed_) return;
  common::loadingBar(false);
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject()) {
    JH_TRACE("gemMerge", "reply 06016 is not an object");
    return;
  }
  // An err field that is present but null counts as success.
  if (reply.has("err") && !reply.get("err").isNullish()) return;
  _armed = true;
}

void GemMergeUI::onBannerTime() {
  if (destroyed_ || !_armed) return;
  // Disarmed before the banner is sent, so one accepted merge gives one banner and later bag
  // changes from elsewhere give none.
  _armed = false;
  common::PublicMsgBox::send(DONE_TEXT, 2);
}

void GemMergeUI::destroy() {
  if (destroyed_) return;
  // Set first: a second call returns at once, and the handlers that test the flag do nothing from
  // here on.
  destroyed_ = true;
  bannerTimer_.stop();
  // Each removal names the same object and method as the registration in the constructor; keep the
  // two lists in step.
  _list->removeEventListener(TouchEvent::TOUCH, EventListener(this, &GemMergeUI::onListTouch));
  MessageManager::removeListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &GemMergeUI::onBag));
  MessageManager::removeListener(events::ModuleMsgEvent::GEM_MERGE, MsgFunc(this, &GemMergeUI::onReply));
  if (_infoBox) {
    _infoBox->removeEventListener(common::InfoBox::CLOSE, EventListener(this, &GemMergeUI::onInfoClose));
    // Only a box still on the page is closed here, so the menu is unlocked only if this page's
    // open box had locked it.
    if (_infoBox->parent()) closeInfo();
    _infoBox->dispose();
  }
  _listArr.clear();
  _list->removeAllRows(true);
  View::destroy();
}

}  // namespace modules::gemMerge
