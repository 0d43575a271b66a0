/*
 * Runs the shop screen from server data to taps. Reaching the stage for the first time asks for
 * the lists; the reply lands in `onMallData`, which stores them and draws the tab in `PAGE`, and a
 * tab tap draws from the same stored lists. Drawing fills `_listArr` for the hit tests and
 * `countdowns_` for the timer. Boxes and alerts live on `_lockLayer`: `lock` comes before one is
 * added, `unlock` takes them down. Once `destroyed_` is set, ticks, messages and list taps do
 * nothing.
 */
#include "modules/mall/ui/MallUI.h"

#include <cmath>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "core/net/ListCap.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/HmsText.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/WidgetTextures.h"
#include "modules/mall/Mall.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/BootClock.h"
#include "platform/util/Trace.h"

namespace modules::mall {

using core::MessageManager;
using core::MsgFunc;
using data::DataManager;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;
namespace kit = common::kit;

namespace {

// The order is the page number: `PAGE`, `drawTab` and the index into the server's lists all follow
// it. The second string must equal the nav button's `sname`, by which `onTab` finds the page.
constexpr common::FrameTab kTabs[MallUI::TABS] = {{"限时", "limitBtn"}, {"商城", "mallBtn"}, {"黑市", "blackBtn"}};

void send(Value msg) { core::net::GameNet::getinstance().sendMsg(std::move(msg)); }

}  // namespace

MallUI::MallUI() {
  setName("mallUI");
  _roleData = DataManager::getData("role_data");
  common::ScreenFrame frame(*this);
  _topPro = frame.resourceBar();
  frame.addTabBackdrop(NAV_BG_Y);
  // `PAGE` is public and static, so it is checked before it picks a nav button or indexes `kTabs`.
  if (PAGE < 0 || PAGE >= TABS) PAGE = 0;
  _nav = frame.addTabs("mallNav", kTabs, PAGE, NAV_Y);
  _nav->addEventListener(common::NavButtomGroup::CLICK, EventListener(this, &MallUI::onTab));

  _header = std::make_shared<platform::Sprite>();
  _header->setName("mallHeader");
  _header->setY(HEADER_Y);
  _header->setVisible(false);
  addChild(_header);
  buildHeader();
  _header->addEventListener(TouchEvent::TOUCH, EventListener(this, &MallUI::onHeaderTouch));

  _list = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  _list->setName("mallList");
  _list->setY(LIST_Y);
  addChild(_list);
  _list->addEventListener(TouchEvent::TOUCH, EventListener(this, &MallUI::onListTouch));

  // Added after the nav, the header and the list, so that boxes put on it are drawn over them.
  _lockLayer = std::make_shared<common::LockLayer>();
  addChild(_lockLayer);

  MessageManager::addListener(events::ModuleMsgEvent::MALL_DATA, MsgFunc(this, &MallUI::onMallData));
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &MallUI::onRole));
  timer_.addTickListener(platform::Callback<>(this, &MallUI::tick));
  timer_.start();
  refSeconds_ = platform::bootSeconds();
  addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &MallUI::onStage));
}

// Detaching from the timer and the messages is left to `destroy`.
MallUI::~MallUI() = default;

// Builds the header anew, once at the start and again at each draw of the third tab, so that the
// text shows the latest `_refTime`. `_refreshBtn` must be replaced along with it, since
// `onHeaderTouch` tests releases against that pointer.
void MallUI::buildHeader() {
  _header->removeChildren(0, -1, true);
  auto label = kit::imageFrom(&Mall::assetManager(), "nextRefresh");
  label->setName("nextRefresh");
  label->setPosition(20, 10);
  _header->addChild(label);
  // The time starts right of the label, with at least 120 kept for it: a label 90 wide puts the
  // text at x 140, one 150 wide at 170.
  _refText = kit::text(260, 30, _refTime.isNullish() ? "" : _refTime.toText(), 20 + std::max(label->width(), 120.0),
                       14, platform::text::HAlign::Left, 22, 0xFFFFFF);
  _refText->setName("refTime");
  _header->addChild(_refText);
  auto btn = std::make_shared<common::ButtomItem>(common::textureFrom(&Mall::assetManager(), "refreshBtn"), true, 0, 0);
  btn->setPosition(560, 28);
  btn->sname = "refreshBtn";
  btn->setName("refreshBtn");
  _header->addChild(btn);
  _refreshBtn = btn;
}

void MallUI::onStage(Event&) {
  // The stage event can come again if the screen is taken off and added back; the lists are asked
  // for once.
  if (sentFirst_ || destroyed_) return;
  sentFirst_ = true;
  send(Value::object({{"mod", 6}, {"act", 51}}));
}

// One tab's goods from the stored lists. Before the first reply, or when the entry is not a list,
// the result is an empty array, so `drawTab` can loop over it without a check.
Value MallUI::tabList(int page) const {
  const Value list = core::net::capList(_mallData.isArray() ? _mallData[page] : Value(), "mall list");
  return list.isArray() ? list : Value::array();
}

// Throws away the shown rows and builds the tab's rows from the stored data, without asking the
// server. A page outside 0 to 2 is ignored and the present tab stays.
void MallUI::drawTab(int page) {
  if (destroyed_ || page < 0 || page >= TABS) return;
  PAGE = page;
  // After a tap the nav already stands on this button; a draw from code or from new data may have
  // to move it.
  if (!_nav->chickBtn || _nav->chickBtn->sname != kTabs[page].tag) _nav->changeClickBtnById(page, false);
  // Counts and `_listArr` hold shared pointers to the rows, so they are emptied together with the
  // list. A count left behind would go on writing to a row no longer shown.
  countdowns_.clear();
  _listArr.clear();
  _list->removeAllRows(true);
  const Value goods = tabList(page);
  for (const auto& good : goods.items()) {
    if (!good.isObject()) {
      JH_TRACE("mall", "a good that is not an object");
      continue;
    }
    // A good whose item has no config row is still listed, with an empty object in its place.
    const Value config = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, good.get("item_id"));
    auto row = std::make_shared<common::ItemListBox>(good, config.isObject() ? config : Value::object(), Value::null(),
                                                     25);
    _listArr.push_back(row);
    _list->addRow(row);
    const std::int64_t left = good.get("lave_time").toInt();
    // Goods with 0 or less left get neither a label nor a count.
    if (left <= 0) continue;
    auto label = kit::text(200, 26, "", 300, 12, platform::text::HAlign::Right, 20, 0xE03020);
    label->setName("laveTime");
    // A touch on the label passes to the row parts beneath it.
    label->setTouchable(false);
    row->addChild(label);
    countdowns_.push_back({good.get("id"), label, left, row});
  }
  _list->stack(0, 0);
  // The refresh header belongs to the third tab alone.
  _header->setVisible(page == 2);
  if (page == 2) buildHeader();
  _list->scrollToTop();
  // The labels were made empty; this pass gives them their text without waiting for the next tick.
  countdownPass();
}

void MallUI::tick() {
  if (!destroyed_) countdownPass();
}

// Takes the seconds gone by on the boot clock off each count, so a late tick is made up for: 90
// left and 3 seconds passed gives 87.
void MallUI::countdownPass() {
  if (countdowns_.empty()) return;
  const std::int64_t now = platform::bootSeconds();
  const std::int64_t passed = now - refSeconds_;
  for (auto& c : countdowns_) {
    const std::int64_t left = c.seconds - passed;
    if (left <= 0) {
      // Asked again on every pass until new data is drawn; the label keeps its last value.
      send(Value::object({{"mod", 6}, {"act", 51}}));
      return;
    }
    c.seconds = left;
    c.label->setText(common::dayHmsText(left));
    // Rows build their parts when first shown, over what was added before.
    if (c.row->isBuilt() && c.row->getChildIndex(c.label.get()) != c.row->numChildren() - 1)
      c.row->setChildIndex(c.label.get(), c.row->numChildren() - 1);
    // The shown goods are the shop data's own records.
    c.row->_itemData.set("lave_time", Value(static_cast<double>(left)));
  }
  // The counts are now true as of `now`, so the next pass must measure from here or it would take
  // the same seconds off twice.
  refSeconds_ = now;
}

void MallUI::onTab(Event&) {
  if (destroyed_ || !_nav->chickBtn) return;
  for (int i = 0; i < TABS; ++i)
    if (_nav->chickBtn->sname == kTabs[i].tag) return drawTab(i);
}

// Tells a tap from a drag, then finds the row and the part of it that was hit. A touch is followed
// by its id from `Began` to `Ended`.
void MallUI::onListTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  if (const auto* b = te->getTouch(_list.get(), TouchPhase::Began)) {
    touchId_ = b->id;
    touchStart_ = {b->globalX, b->globalY};
    strayed_ = false;
  }
  // Distance is measured from the start point, not between moves: 9 across and 9 down is about
  // 12.7, over the slop of 12. Once strayed, coming back does not make it a tap again.
  for (const auto* m : te->getTouches(_list.get(), TouchPhase::Moved))
    if (m->id == touchId_ && std::hypot(m->globalX - touchStart_.x, m->globalY - touchStart_.y) > DRAG_SLOP)
      strayed_ = true;
  const platform::Touch* t = te->getTouch(_list.get(), TouchPhase::Ended);
  if (!t) return;
  // Worked out before `touchId_` is reset, as it compares against it.
  const bool dragged = t->id == touchId_ && strayed_;
  touchId_ = -1;
  if (dragged || !_list->isTap(*t)) return;
  for (const auto& rowPtr : _listArr) {
    common::ItemListBoxPtr row = rowPtr;
    if (!common::holds(row.get(), t->target)) continue;
    // The buy button opens the buy box and the item picture the information box; a tap elsewhere
    // in the row does nothing.
    if (row->_choseBtn && common::holds(row->_choseBtn.get(), t->target)) return openBuy(row);
    if (row->_itemBox && common::holds(row->_itemBox.get(), t->target)) return openInfo(row);
    return;
  }
}

void MallUI::onHeaderTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(_header.get(), TouchPhase::Ended);
  if (t && common::releasedOver(*t, _refreshBtn)) refresh();
}

// Hands the row's own records and the present role data to the box and centres it on the 640 by
// 960 stage, at x 52.5 and y 280.
void MallUI::openBuy(const common::ItemListBoxPtr& row) {
  lock();
  _buyBox = std::make_shared<BuyBox>(row->_itemData, row->_itemConfig, _roleData);
  _buyBox->setPosition((640 - BuyBox::PANEL_W) / 2.0, (960 - BuyBox::PANEL_H) / 2.0);
  _buyBox->addEventListener(BuyBox::OK, EventListener(this, &MallUI::onBuyOk));
  _buyBox->addEventListener(BuyBox::CLOSE, EventListener(this, &MallUI::onBuyClose));
  _lockLayer->addChild(_buyBox);
}

void MallUI::openInfo(const common::ItemListBoxPtr& row) {
  lock();
  _infoBox = std::make_shared<common::InfoBox>();
  _infoBox->addEventListener(common::InfoBox::CLOSE, EventListener(this, &MallUI::onInfoClose));
  _infoBox->setShowItem(row->_itemData, row->_itemConfig);
  _infoBox->setPosition((640 - common::InfoBox::PANEL_W) / 2, (960 - common::InfoBox::PANEL_H) / 2);
  _lockLayer->addChild(_infoBox);
}

// Checks the cost again against `_roleData`, which may have been renewed since the box opened. At
// a price of 30, five pieces need 150 yb: 150 is enough, while 149 leads to the recharge question.
void MallUI::onBuyOk(Event&) {
  if (!_buyBox) return;
  // The box is still dispatching this event when the calls below drop `_buyBox`; the copy keeps it
  // alive until the handler ends.
  const auto keep = _buyBox;
  const std::int64_t num = _buyBox->_num;
  const Value good = _buyBox->_mallData;
  const std::int64_t price = good.get("sale_price").toInt();
  const std::int64_t yb = _roleData.get("yb").toInt();
  if (num >= 1 && num * price <= yb) {
    send(Value::object({{"mod", 6}, {"act", 52}, {"id", good.get("id")}, {"number", static_cast<double>(num)}}));
    return unlock();
  }
  // An allowance used up is no shortage of yb: nothing to offer.
  if (num < 1) return unlock();
  kit::toast("元宝不足");
  // The box goes but the layer stays locked, because the question follows at once.
  closeBoxes();
  confirm("元宝不足是否去充值？", &MallUI::onRechargeOk);
}

void MallUI::onBuyClose(Event&) { unlock(); }

void MallUI::onInfoClose(Event&) { unlock(); }

// Prices the next refresh, not the last: with `_todayTimes` at "2" it asks for the cost of the
// third. An answer of "err" is taken as the day's limit reached, and no question is shown.
void MallUI::refresh() {
  const std::string price =
      DataManager::getCostNumByTypeAndTime(Value(REFRESH_COST_TYPE), Value(Value(_todayTimes).toInt() + 1));
  if (price == "err") return kit::toast("今日刷新次数已满");
  confirm("是否花费" + price + "元宝，刷新1次商品？", &MallUI::onRefreshOk);
}

// Shows a question with its own OK handler and a shared close handler. The OK handler must call
// `unlock` itself, or the alert would stay up.
void MallUI::confirm(const std::string& text, void (MallUI::*onOk)(Event&)) {
  lock();
  _alert = std::make_shared<common::PublicAlert>(3, text);
  _alert->setPosition((640 - _alert->frame->panelWidth()) / 2, (960 - _alert->frame->panelHeight()) / 2);
  _alert->addEventListener(common::PublicAlert::OK, EventListener(this, onOk));
  _alert->addEventListener(common::PublicAlert::CLOSE, EventListener(this, &MallUI::onAlertClose));
  _lockLayer->addChild(_alert);
}

void MallUI::onRefreshOk(Event&) {
  send(Value::object({{"mod", 6}, {"act", 29}}));
  unlock();
}

void MallUI::onRechargeOk(Event&) {
  // Holds the screen itself, so that it outlives the switch to another module.
  const auto keep = shared();
  unlock();
  core::ModuleManager::switchModule(core::ModuleName::RECHARGE);
}

void MallUI::onAlertClose(Event&) { unlock(); }

// Takes down whatever is open and does nothing for a box that is not. Listeners come off before
// the removal, so a closing box can no longer call back here.
void MallUI::closeBoxes() {
  if (_buyBox) {
    _buyBox->destroy();
    _buyBox->removeEventListeners();
    _buyBox->removeFromParent(true);
    _buyBox = nullptr;
  }
  if (_infoBox) {
    _infoBox->removeEventListeners();
    _infoBox->removeFromParent(true);
    _infoBox = nullptr;
  }
  common::dismiss(_alert);
}

void MallUI::lock() {
  _lockLayer->raise();
  _lockLayer->lock();
}

void MallUI::unlock() {
  closeBoxes();
  // Also called with nothing open, on new data and from `destroy`; the layer is then left alone
  // unless it is locked or still has a child.
  if (_lockLayer->locked() || _lockLayer->numChildren() > 0) _lockLayer->unlock();
}

// A reply that is not an object leaves the old lists and the screen as they were.
void MallUI::onMallData(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject()) {
    JH_TRACE("mall", "shop data is not an object");
    return;
  }
  _mallData = reply.get("data");
  // Only traced: `tabList` turns such data into empty tabs.
  if (!_mallData.isArray() && !_mallData.isNullish()) JH_TRACE("mall", "shop lists are not a list");
  _refTime = reply.get("refTime");
  const Value times = reply.get("today_times");
  // A missing or zero count is stored as "0", so that `refresh` can add one to it.
  _todayTimes = times.isNullish() || times.toInt() == 0 ? "0" : times.toText();
  // An open box holds a good from the old lists, so it closes before the rows are replaced.
  unlock();
  drawTab(PAGE);
}

// Renews the resource bar and the yb that `onBuyOk` checks against.
void MallUI::onRole(const platform::Args&) {
  if (destroyed_) return;
  _roleData = DataManager::getData("role_data");
  _topPro->setPro(_roleData);
}

// A second call does nothing. The flag is set first, then the timer and messages are cut off, and
// the base teardown comes last because the steps before it still use the child widgets.
void MallUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  timer_.stop();
  timer_.removeTickListener(platform::Callback<>(this, &MallUI::tick));
  MessageManager::removeListener(events::ModuleMsgEvent::MALL_DATA, MsgFunc(this, &MallUI::onMallData));
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &MallUI::onRole));
  unlock();
  _nav->distory();
  _nav->removeEventListener(common::NavButtomGroup::CLICK, EventListener(this, &MallUI::onTab));
  _list->removeEventListener(TouchEvent::TOUCH, EventListener(this, &MallUI::onListTouch));
  _header->removeEventListener(TouchEvent::TOUCH, EventListener(this, &MallUI::onHeaderTouch));
  removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &MallUI::onStage));
  countdowns_.clear();
  _listArr.clear();
  core::View::destroy();
}

}  // namespace modules::mall
