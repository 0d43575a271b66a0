/*
 * Shows the bag as a tabbed list and handles using, inspecting and selling its items. Data flows
 * one way: a request goes to the server, and a later bag-change message makes readyData() and
 * addItem() rebuild the rows from the store. SCROLL_POS carries the list position across such
 * rebuilds. Dialogs live in _overlay between lock() and unlock(), which also block the page and
 * the HUD. An equipment's details open as a child module instead, remembered in _enterModName
 * until it closes.
 */
#include "modules/bag/ui/BagUI.h"

#include <algorithm>
#include <initializer_list>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bag/Bag.h"
#include "modules/bag/ui/BagRows.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/WaitBar.h"
#include "modules/lottery/LotteryUI.h"
#include "modules/role/ui/TempleLinks.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::bag {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using core::MsgFunc;
using data::DataManager;
using events::ModuleMsgEvent;
using platform::Event;
using platform::EventListener;
using platform::Value;
namespace kit = common::kit;

namespace {

// The order matters: onTab() turns an entry's index plus one into the tab number for bagRows(), so
// the fourth entry reads tab 4.
constexpr common::FrameTab kTabs[] = {{"道具", "propsBtn"}, {"装备", "equitBtn"}, {"材料", "materialBtn"}, {"宝石", "gemBtn"}};

Value baseItem(const Value& row) { return DataManager::getConfigDataById(DataManager::T_BASE_ITEM, row.get("item_id")); }

}  // namespace

BagUI::BagUI() {
  setName("bagUI");
  _roleData = DataManager::getData("role_data");
  common::ScreenFrame frame(*this);
  _topPro = frame.resourceBar();
  frame.addTabBackdrop(NAV_BG_Y);
  _nav = frame.addTabs("bagNav", kTabs, 0, NAV_Y);
  _nav->addEventListener(common::NavButtomGroup::CLICK, EventListener(this, &BagUI::onTab));

  _list = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  _list->setName("bagList");
  _list->setY(LIST_Y);
  addChild(_list);
  _list->addEventListener(platform::TouchEvent::TOUCH, EventListener(this, &BagUI::onListTouch));
  auto dealBg = kit::imageFrom(&Bag::assetManager(), "dealBg");
  dealBg->setName("dealBg");
  dealBg->setY(DEAL_Y);
  addChild(dealBg);
  _dealBtnGroup = std::make_shared<DealBtnGroup>();
  _dealBtnGroup->setY(DEAL_Y);
  _dealBtnGroup->addEventListener(DealBtnGroup::STYLE_CHANGE, EventListener(this, &BagUI::onStyleChange));
  _dealBtnGroup->addEventListener(DealBtnGroup::SELL, EventListener(this, &BagUI::onSell));
  addChild(_dealBtnGroup);
  readyData(false);
  // Added last, so that dialogs are drawn above the list and the buttons.
  _overlay = std::make_shared<platform::Sprite>();
  _overlay->setName("bagOverlay");
  addChild(_overlay);
  MessageManager::addListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &BagUI::onBag));
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &BagUI::onRole));
  MessageManager::addListener(ModuleMsgEvent::CHILD_MOD_CLOSE, MsgFunc(this, &BagUI::onChildClose));
  MessageManager::dispatch(ModuleMsgEvent::BAG_NEW_ITEM, 0);
}

// Status 1 of the button group is sell mode; any other status, or no group yet, gives ordinary
// rows.
int BagUI::rowType() const { return _dealBtnGroup && _dealBtnGroup->_status == 1 ? SELL_TYPE : VIEW_TYPE; }

void BagUI::readyData(bool resetScroll) {
  Value heroes = DataManager::getHeroDataWithOutMainHero();
  std::vector<Value> sorted;
  if (heroes.isArray())
    for (const auto& h : heroes.items()) sorted.push_back(h);
  // Puts fighting heroes first, then lower levels first within each group. Fighters of level 30
  // and 12 and an idle hero of level 5 come out as 12, 30, 5. openUseBox() passes the result to
  // the use dialog.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
    const double fa = a.get("is_fight").toNumber(), fb = b.get("is_fight").toNumber();
    if (fa != fb) return fa > fb;
    return a.get("hero_lv").toNumber() < b.get("hero_lv").toNumber();
  });
  heroes_ = Value::array();
  for (const auto& h : sorted) heroes_.push(h);
  // Must precede addItem(), which applies SCROLL_POS to the new rows.
  if (resetScroll) SCROLL_POS = 0;
  addItem();
}

void BagUI::addItem() {
  // _listArr mirrors the rows of the list in order. Taps, restyling and selling walk it, so both
  // have to be emptied and filled together.
  _listArr.clear();
  _list->removeAllRows(true);
  for (const auto& r : bagRows(tab_)) {
    const Value config = baseItem(r);
    // An item without a configuration entry gets an empty object, so the row is still shown and
    // later field reads work on an object.
    auto row = std::make_shared<common::ItemListBox>(r, config.isObject() ? config : Value::object(), Value::null(),
                                                     rowType());
    _listArr.push_back(row);
    _list->addRow(row);
  }
  _list->stack(0, 0, true);
  // Comes after stack(), when the new rows have been laid out and a position in them has meaning.
  _list->setVerticalScrollPosition(SCROLL_POS);
}

void BagUI::onTab(Event&) {
  if (destroyed_ || !_nav->chickBtn) return;
  for (std::size_t i = 0; i < std::size(kTabs); ++i) {
    if (_nav->chickBtn->sname != kTabs[i].tag) continue;
    tab_ = static_cast<int>(i) + 1;
    _list->scrollToTop();
    // true clears the saved position; otherwise the new tab would open at an offset left by the
    // old one.
    readyData(true);
    return;
  }
}

void BagUI::onListTouch(Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(_list.get(), platform::TouchPhase::Ended);
  // A touch that ends but does not count as a tap for the list, such as the end of a scroll, must
  // not trigger a row.
  if (!t || !_list->isTap(*t)) return;
  for (const auto& rowPtr : _listArr) {
    common::ItemListBoxPtr row = rowPtr;  // kept: a use may rebuild the list
    if (!common::holds(row.get(), t->target)) continue;
    // The icon is tested before the button, and a tap elsewhere in the row does nothing.
    if (row->_itemBox && common::holds(row->_itemBox.get(), t->target)) return onRowIcon(row);
    // The tick box of sell mode acts by itself.
    if (row->_type == VIEW_TYPE && row->_choseBtn && common::holds(row->_choseBtn.get(), t->target))
      return onRowButton(row);
    return;
  }
}

// Chooses the action for a row's button. Particular item ids are tested first and win over the
// general type, which decides the rest; a type outside 1 to 4 does nothing.
void BagUI::onRowButton(const common::ItemListBoxPtr& row) {
  const Value item = row->_itemData;
  const int itemId = item.get("item_id").toInt();
  const int type = item.get("type").toInt();
  // The index of the matching id doubles as the lottery page to open: a match at index 1 opens
  // page 1.
  for (std::size_t i = 0; i < GOTO_LOTTERY_ITEM_IDS.size(); ++i) {
    if (itemId != GOTO_LOTTERY_ITEM_IDS[i]) continue;
    lottery::LotteryUI::_page = static_cast<int>(i);
    return ModuleManager::switchModule(ModuleName::LOTTERY);
  }
  if (itemId == HERO_BOOK_ITEM) return role::TempleLinks::heroBook();
  // Gems share the numbers of equ_type: only props are used on a hero.
  if (type == 1 && row->_itemConfig.get("equ_type").toInt() == ON_HERO_KIND) return openUseBox(item, 2);
  // A stack of 5 opens the dialog to ask how many; a single item is sent at once as "1" with hero
  // id 0.
  if (type == 1 && item.get("num").toInt() > 1) return openUseBox(item, 1);
  if (type == 1) return sendUse(item.get("id"), "1", 0);
  if (type == 2) return ModuleManager::switchModule(ModuleName::HERO);
  if (type == 3) return ModuleManager::switchModule(ModuleName::EQUIP, Value::object({{"page", 2}}));
  if (type == 4) {
    // The gem screen opens only if the role's ui_scene list holds "7".
    if (!kit::listHolds(kit::field(_roleData, "ui_scene"), "7")) return kit::toast("功能未开启");
    return ModuleManager::switchModule(ModuleName::GEM);
  }
}

void BagUI::onRowIcon(const common::ItemListBoxPtr& row) {
  if (row->_itemData.get("type").toInt() == 2) {
    // The name is stored before the module is entered, because onChildClose() ignores close
    // messages while it is empty. The page takes no touch until then.
    _enterModName = ModuleName::EQUIP_INFO;
    setTouchable(false);
    ModuleManager::enterModule(_enterModName, Value::object({{"type", 1},
                                                             {"data", Value::object({{"heroData", Value::null()},
                                                                                     {"itemData", row->_itemData}})}}));
    return;
  }
  // Built on first need and reused, so its close listener is added only once.
  if (!_infoBox) {
    _infoBox = std::make_shared<common::InfoBox>();
    _infoBox->addEventListener(common::InfoBox::CLOSE, EventListener(this, &BagUI::onInfoClose));
  }
  _infoBox->setShowItem(row->_itemData, row->_itemConfig);
  // Has to run before the box is added: lock() puts the veil into the same overlay, and the later
  // child is drawn on top.
  lock();
  _infoBox->setPosition((640 - common::InfoBox::PANEL_W) / 2, (960 - common::InfoBox::PANEL_H) / 2);
  _overlay->addChild(_infoBox);
}

void BagUI::openUseBox(const Value& row, int type) {
  lock();
  _useBox = std::make_shared<ItemUseBox>(row, type, heroes_);
  // Centred on the 640 by 960 stage: a panel 400 wide gets x 120.
  _useBox->setPosition((640 - _useBox->_panel->panelWidth()) / 2, (960 - _useBox->_panel->panelHeight()) / 2);
  _useBox->addEventListener(ItemUseBox::USE, EventListener(this, &BagUI::onUse));
  _useBox->addEventListener(ItemUseBox::CLOSE, EventListener(this, &BagUI::onUseClose));
  _overlay->addChild(_useBox);
}

// Sends what the dialog currently holds. The dialog stays open until onUseReply() sees a reply
// without an error.
void BagUI::onUse(Event&) {
  if (!_useBox) return;
  sendUse(_useBox->_itemData.get("id"), _useBox->_useNumText->text(), _useBox->_heroId);
}

void BagUI::onUseClose(Event&) { unlock(); }

void BagUI::onInfoClose(Event&) { unlock(); }

void BagUI::sendUse(const Value& bagId, const std::string& number, int heroId) {
  // Saved now because a bag change after the use rebuilds the list, and addItem() restores this
  // position.
  SCROLL_POS = _list->verticalScrollPosition();
  common::loadingBar(true);
  MessageManager::addListener(ModuleMsgEvent::USE_ITEM, MsgFunc(this, &BagUI::onUseReply));
  core::net::GameNet::getinstance().sendMsg(
      Value::object({{"mod", 6}, {"act", 11}, {"bag_id", bagId.toInt()}, {"number", number}, {"hero_id", heroId}}));
}

// Serves one request: it unsubscribes itself, and sendUse() subscribes again for the next. The
// loading bar goes before any check, so a failed use does not leave it up.
void BagUI::onUseReply(const platform::Args& a) {
  MessageManager::removeListener(ModuleMsgEvent::USE_ITEM, MsgFunc(this, &BagUI::onUseReply));
  common::loadingBar(false);
  if (destroyed_) return;
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject()) {
    JH_TRACE("bag", "use reply is not an object");
    return;
  }
  // On an error the dialog stays open with the player's choices intact.
  if (reply.has("err")) return;
  // An item used straight from its row opened no dialog, so there may be nothing to unlock.
  if (_overlay->numChildren() > 0) unlock();
}

void BagUI::onStyleChange(Event&) {
  // Restyles the existing rows instead of rebuilding them, then stacks them again for their new
  // look.
  for (auto& r : _listArr) r->changeStyle(rowType());
  _list->restack();
}

void BagUI::onSell(Event&) {
  std::vector<std::string> ids;
  for (const auto& r : _listArr) {
    auto* box = dynamic_cast<common::ChoseBox*>(r->_choseBtn.get());
    // Only ticked rows in sell style count. Their ids are joined with commas: rows 12 and 15 are
    // sent as "12,15".
    if (r->_type == SELL_TYPE && box && box->_status) ids.push_back(r->_itemData.get("id").toText());
  }
  if (ids.empty()) return kit::toast("请选择出售物品");
  std::string joined;
  for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
  common::loadingBar(true);
  MessageManager::addListener(ModuleMsgEvent::SELL_ITEM, MsgFunc(this, &BagUI::onSellReply));
  // After a sale the rebuilt list starts at the top, unlike after a use.
  SCROLL_POS = 0;
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 6}, {"act", 12}, {"bag_ids", joined}}));
}

// Ends the wait only; the sold rows vanish when onBag() rebuilds the list.
void BagUI::onSellReply(const platform::Args&) {
  MessageManager::removeListener(ModuleMsgEvent::SELL_ITEM, MsgFunc(this, &BagUI::onSellReply));
  common::loadingBar(false);
}

void BagUI::lock() {
  // An existing veil means the page is already locked, so a second call adds neither another veil
  // nor another HUD lock.
  if (_veil) return;
  _veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
  _veil->setAlpha(0.7);
  _veil->setName("veil");
  _overlay->addChild(_veil);
  pageTouchable(false);
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
}

// While a dialog is up the page beneath its veil takes no touch, not even where the dialog's own
// parts leave a gap.
void BagUI::pageTouchable(bool on) {
  for (auto* o : std::initializer_list<platform::DisplayObject*>{_nav.get(), _list.get(), _dealBtnGroup.get()})
    if (o) o->setTouchable(on);
}

void BagUI::unlock() {
  if (_useBox) {
    _useBox->removeFromParent();  // off the stage: it drops its listeners
    _useBox->dispose();
    _useBox = nullptr;
  }
  // Has to leave the overlay before the loop below empties it, or it would be cleared away with
  // the rest.
  if (_infoBox) _infoBox->removeFromParent();  // made once, kept for the next showing
  if (_veil) _veil->removeFromParent(true);
  _veil = nullptr;
  while (_overlay->numChildren() > 0) _overlay->removeChildAt(0, true);
  pageTouchable(true);
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

void BagUI::onBag(const platform::Args&) {
  if (destroyed_) return;
  // false keeps SCROLL_POS, so a position saved by sendUse() survives the rebuild.
  readyData(false);
}

void BagUI::onRole(const platform::Args&) {
  if (destroyed_) return;
  _roleData = DataManager::getData("role_data");
  _topPro->setPro(_roleData);
}

void BagUI::onChildClose(const platform::Args&) {
  // The close message carries no check of its sender here; an empty name means this screen has no
  // child open and the message is ignored.
  if (destroyed_ || _enterModName.empty()) return;
  setTouchable(true);
  removeChildMod();
}

void BagUI::removeChildMod() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  // Cleared before the module is destroyed, so a close message sent during that finds the name
  // empty and does not come back here.
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void BagUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Leaving with a dialog open must still release the HUD, which lock() had blocked.
  if (_veil || _overlay->numChildren() > 0) unlock();
  MessageManager::removeListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &BagUI::onBag));
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &BagUI::onRole));
  MessageManager::removeListener(ModuleMsgEvent::CHILD_MOD_CLOSE, MsgFunc(this, &BagUI::onChildClose));
  // The two reply listeners may still be waiting if the screen closes between a request and its
  // answer.
  MessageManager::removeListener(ModuleMsgEvent::USE_ITEM, MsgFunc(this, &BagUI::onUseReply));
  MessageManager::removeListener(ModuleMsgEvent::SELL_ITEM, MsgFunc(this, &BagUI::onSellReply));
  _nav->distory();
  _nav->removeEventListener(common::NavButtomGroup::CLICK, EventListener(this, &BagUI::onTab));
  _list->removeEventListener(platform::TouchEvent::TOUCH, EventListener(this, &BagUI::onListTouch));
  // By now the box is detached from the overlay, so destroying the view's children would not reach
  // it; it is disposed of by hand.
  if (_infoBox) {
    _infoBox->removeEventListeners();
    _infoBox->dispose();
    _infoBox = nullptr;
  }
  _listArr.clear();
  core::View::destroy();
}

}  // namespace modules::bag
