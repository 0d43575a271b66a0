/*
 * Shows the recipes of one kind box at a time and sends the crafting requests. A chosen box is
 * turned into a position and slot, whose recipes become the rows of the list; a tap on a row then
 * crafts, opens the product's detail or folds the row. Results come back as messages: a bag change
 * refreshes the badges and the open row, and the crafting reply rereads the role and lowers the
 * loading bar. _showItemId remembers the open row and _enterModName the child page, which has to
 * be closed along with this one.
 */
#include "modules/equipMake/ui/EquipMakeUI.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Holds.h"
#include "modules/common/ItemBox.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/WaitBar.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::equipMake {

using core::MessageManager;
using core::MsgFunc;
using data::DataManager;
using platform::EventListener;
using platform::TouchEvent;
using platform::Value;

namespace {

// The item box of the row that holds the target, or null.
common::ItemBox* itemBoxOf(common::ItemListBox& row, platform::DisplayObject* target) {
  // Climbs from the touched object through its parents and stops at the row, so a touch on a
  // picture inside an item box still finds that box.
  for (auto* o = target; o && o != &row; o = o->parent())
    if (auto* box = dynamic_cast<common::ItemBox*>(o)) return box;
  return nullptr;
}

}  // namespace

EquipMakeUI::EquipMakeUI() {
  setName("equipMakeUI");
  // Opening the page is seeing the news: the host's crafting badge goes out.
  common::PublicTimes::setTimeWidthPos(0);
  // Read before the badges and the list are filled, because recipesOf takes the level from it.
  _roleData = DataManager::getData("role_data");
  _list = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  _list->setName("equipMakeList");
  _list->setY(LIST_Y);
  addChild(_list);
  for (int n = 1; n <= 6; ++n) {
    auto box = std::make_shared<EquipTypeBox>(n);
    // Box 1 stands at x = 5 and box 6 at 5 + 107 * 5 = 540, so with a width of 100 the last one
    // ends at the stage edge, 640.
    box->setPosition(BOX_X + BOX_GAP * (n - 1), BOX_Y);
    box->addEventListener(TouchEvent::TOUCH, EventListener(this, &EquipMakeUI::onBoxTouch));
    addChild(box);
    _boxes.push_back(box);
  }
  refreshBadges();
  choseBox(1);
  _list->addEventListener(TouchEvent::TOUCH, EventListener(this, &EquipMakeUI::onListTouch));
  _list->addEventListener(platform::ui::ScrollContainer::SCROLL_START, EventListener(this, &EquipMakeUI::onScrollStart));
  MessageManager::addListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &EquipMakeUI::onBag));
  MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, MsgFunc(this, &EquipMakeUI::onChildClose));
  MessageManager::addListener(events::ModuleMsgEvent::EQUIP_MAKE, MsgFunc(this, &EquipMakeUI::onReply));
}

Value EquipMakeUI::recipesOf(int box) const {
  // Keeps the index inside the table; any other box has an empty recipe list. Box 5, for example,
  // reads {0, 3}: position 0, slot 3.
  if (box < 1 || box > 6) return Value::array();
  const auto [position, slot] = EQUIP_TYPE_TO_POS[static_cast<std::size_t>(box)];
  return DataManager::getCanMakeEquipByLvPosAndType(_roleData.get("level"), Value(position), Value(slot));
}

// The box must be 1 to 6, as it indexes _boxes without a check. Choosing the current box again
// also rebuilds the list, which folds the open row and scrolls to the top.
void EquipMakeUI::choseBox(int box) {
  for (auto& b : _boxes) b->setUnChose();
  _boxes[static_cast<std::size_t>(box - 1)]->setChose();
  _choseType = box;
  _showItemId = 0;
  buildList();
}

void EquipMakeUI::buildList() {
  removeTips();
  _listArr.clear();
  _list->removeAllRows(true);
  _list->scrollToTop();
  const Value recipes = recipesOf(_choseType);
  for (const auto& recipe : recipes.items()) {
    const Value product = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, recipe.get("item_id"));
    // The piece is an empty object because the product is not owned yet; what the row knows of it
    // sits in _itemConfig, which make, toggle and openProduct read.
    auto row = std::make_shared<common::ItemListBox>(Value::object(), product, Value::null(), COLLAPSED);
    _listArr.push_back(row);
    _list->addRow(row);
  }
  _list->stack(0, 0, true);
}

void EquipMakeUI::refreshBadges() {
  for (auto& b : _boxes) {
    // The badge adds up the makeable counts of the box's recipes: counts of 2, 0 and 5 show as 7.
    long long sum = 0;
    const Value recipes = recipesOf(b->_type);
    for (const auto& recipe : recipes.items())
      sum += DataManager::getNumFromMakeDataByItemId(recipe.get("item_id"));
    b->setNum(sum);
  }
}

void EquipMakeUI::onBoxTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  // The current target is the box the listener sits on, whichever of its children the finger hit.
  auto* box = dynamic_cast<EquipTypeBox*>(e.currentTarget());
  if (!te || !box || destroyed_ || !te->getTouch(box, platform::TouchPhase::Ended)) return;
  choseBox(box->_type);
}

void EquipMakeUI::onListTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  if (const platform::Touch* began = te->getTouch(_list.get(), platform::TouchPhase::Began)) {
    for (auto& row : _listArr) {
      if (!common::holds(row.get(), began->target)) continue;
      auto* box = itemBoxOf(*row, began->target);
      // Pressing a material's icon shows its tip; the row's own product icon is left out, as a tap
      // on that opens the detail.
      if (box && box != row->_itemBox.get()) showTips(box->_itemData);
      return;
    }
    return;
  }
  const platform::Touch* t = te->getTouch(_list.get(), platform::TouchPhase::Ended);
  if (!t) return;
  // Lifting the finger takes the tip away even when the touch does not count as a tap.
  removeTips();
  if (!_list->isTap(*t)) return;
  for (const auto& rowPtr : _listArr) {
    common::ItemListBoxPtr row = rowPtr;  // kept: a tap may rebuild the list
    if (!common::holds(row.get(), t->target)) continue;
    if (row->_choseBtn && common::holds(row->_choseBtn.get(), t->target)) return make(*row);
    if (auto* box = itemBoxOf(*row, t->target)) {
      // A tap on a material icon ends here without folding the row, since its tip was already
      // shown during the press.
      if (box == row->_itemBox.get()) openProduct(*row);
      return;
    }
    return toggle(*row);
  }
}

void EquipMakeUI::onScrollStart(platform::Event&) { removeTips(); }

// Folds any other open row before switching this one, so at most one is open. With A open, a tap
// on B sets A to 14 and B to 15 and stores B's id; a second tap on B sets 14 and stores 0. The
// restack follows because the styles may differ in height.
void EquipMakeUI::toggle(common::ItemListBox& target) {
  const bool wasOpen = target._type == EXPANDED;
  for (auto& r : _listArr)
    if (r.get() != &target && r->_type == EXPANDED) r->changeStyle(COLLAPSED);
  target.changeStyle(wasOpen ? COLLAPSED : EXPANDED);
  _showItemId = wasOpen ? 0 : target._itemConfig.get("id").toInt();
  _list->restack();
}

void EquipMakeUI::make(const common::ItemListBox& row) {
  const Value id = row._itemConfig.get("id");
  // With nothing makeable the player gets a toast and no request is sent. Otherwise the loading
  // bar stays up until onReply.
  if (DataManager::getNumFromMakeDataByItemId(id) == 0) return common::kit::toast("材料不足");
  common::loadingBar(true);
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 6}, {"act", 15}, {"item_id", id.toInt()}}));
}

// The detail gets a copy: the table's row is cached and shared by every screen.
void EquipMakeUI::openProduct(const common::ItemListBox& row) {
  Value product = row._itemConfig.clone();
  if (!product.isObject()) return;
  // The base row keeps its key under id, while pieces carry it as item_id, so the copy gets both.
  product.set("item_id", product.get("id"));
  setTouchable(false);
  // Set before the module is entered, so that onChildClose can recognise the child and give touch
  // back to this page.
  _enterModName = core::ModuleName::EQUIP_INFO;
  core::ModuleManager::enterModule(
      _enterModName, Value::object({{"data", Value::object({{"itemData", product}, {"type", 1}})}}));
}

void EquipMakeUI::showTips(const Value& item) {
  removeTips();
  _tips = std::make_shared<common::TipsArea>(
      Value::object({{"name", common::kit::field(item, "item_name")}, {"desc", common::kit::field(item, "detail")}}));
  _tips->setName("makeTips");
  // The tip takes no touches, so it cannot get in the way of the finger that is holding the icon.
  _tips->setTouchable(false);
  _tips->setPosition((640 - _tips->width()) / 2, TIP_Y);
  addChild(_tips);
}

void EquipMakeUI::removeTips() {
  if (_tips) _tips->removeFromParent(true);
  _tips = nullptr;
}

void EquipMakeUI::onBag(const platform::Args&) {
  if (destroyed_) return;
  // All six badges are recounted, but of the rows just the open one is redrawn, found by its style
  // and _showItemId.
  refreshBadges();
  for (auto& r : _listArr) {
    if (r->_type != EXPANDED || r->_itemConfig.get("id").toInt() != _showItemId) continue;
    r->resetStyle();
    _list->restack();
  }
}

void EquipMakeUI::onReply(const platform::Args&) {
  if (destroyed_) return;
  // Crafting may have changed the role, and the next recipesOf call should use its present level.
  _roleData = DataManager::getData("role_data");
  common::loadingBar(false);
}

void EquipMakeUI::onChildClose(const platform::Args&) {
  // The close message is shared by other pages; an empty name means this page has no child open
  // and the message is not for it.
  if (destroyed_ || _enterModName.empty()) return;
  setTouchable(true);
  const std::string name = _enterModName;
  // Cleared before the child is destroyed, so a close message sent during its teardown finds no
  // name and is ignored.
  _enterModName.clear();
  if (auto m = core::ModuleManager::getModule(name, false)) m->destroy();
}

void EquipMakeUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // A child still open would otherwise outlive the page that is meant to close it.
  if (!_enterModName.empty()) {
    if (auto m = core::ModuleManager::getModule(_enterModName, false)) m->destroy();
    _enterModName.clear();
  }
  removeTips();
  MessageManager::removeListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &EquipMakeUI::onBag));
  MessageManager::removeListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, MsgFunc(this, &EquipMakeUI::onChildClose));
  MessageManager::removeListener(events::ModuleMsgEvent::EQUIP_MAKE, MsgFunc(this, &EquipMakeUI::onReply));
  if (_list) {
    _list->removeEventListener(TouchEvent::TOUCH, EventListener(this, &EquipMakeUI::onListTouch));
    _list->removeEventListener(platform::ui::ScrollContainer::SCROLL_START, EventListener(this, &EquipMakeUI::onScrollStart));
  }
  for (auto& b : _boxes) b->removeEventListener(TouchEvent::TOUCH, EventListener(this, &EquipMakeUI::onBoxTouch));
  _listArr.clear();
  core::View::destroy();
}

}  // namespace modules::equipMake
