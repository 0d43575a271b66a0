/*
 * Drives a prize ring from server messages. The constructor builds the fixed parts, subscribes and
 * asks for the boards; onBoards keeps the reply and showPage redraws the ring from it. A released
 * draw button sends a request, and onResult turns the reply into a step count, from which tick
 * moves the frame until endSpin tells the player and opens the prize panel. Both pages share
 * framePos_, so the frame keeps its place when the board is rebuilt. The running timer marks a
 * spin and blocks touches, and destroyed_ makes late messages harmless to a closed screen.
 */
#include "modules/lottery/LotteryUI.h"

#include <algorithm>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/KitButton.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/WaitBar.h"
#include "modules/common/WidgetTextures.h"
#include "modules/lottery/Lottery.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::lottery {

using core::MessageManager;
using core::MsgFunc;
using data::DataManager;
using events::ModuleMsgEvent;
using platform::Event;
using platform::EventListener;
using platform::TouchPhase;
using platform::Value;
namespace kit = common::kit;

namespace {

// What differs between the two pages: the board's key in the server reply, the type sent with a
// draw, the item whose bag count is shown, and the cost types in the order of the draw buttons.
struct Page {
  const char* boardKey;
  int drawType, drawItem;
  std::array<int, 3> costTypes;
};
// Indexed by `_page`, so the order here is the page number, not the order of the tabs on screen.
constexpr Page kPages[2] = {{"type_1", 1, 266, {7, 8, 9}}, {"type_2", 2, 267, {10, 11, 12}}};
// Left to right: the limited-time page, then the treasure hunt.
constexpr common::FrameTab kTabs[2] = {{"元宝限时", "ybBtn"}, {"寻宝", "xunbaoBtn"}};
// Tab index to page number: the left tab (0) opens page 1 and the right tab (1) opens page 0.
constexpr int kTabPages[2] = {1, 0};
constexpr const char* kCaptions[3] = {"一次", "十次", "五十次"};

// A copy of the item's row carrying the count: the cached row is never written.
Value itemWithNum(const Value& itemId, const Value& num) {
  const Value row = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, itemId);
  // An item without a config row still gives an object with its id, so the item box has something
  // to work on.
  Value copy = row.isObject() ? row.clone() : Value::object({{"id", itemId}});
  copy.set("num", num);
  return copy;
}

// The prize panel opens as the end-of-spin toast shows on the toast line: centred, its title
// would lie under the toast, so the panel stands just below the toast's picture instead (and on
// the screen).
double prizePanelY(double panelH) {
  // A panel 500 high starts centred at 230. With the toast at y 200 and a picture 60 high it moves
  // to 200 + 30 + 10 = 240; the last line caps it at 460, where its bottom edge meets the
  // screen's.
  double y = (960 - panelH) / 2;
  const auto box = common::PublicMsgBox::mySp.lock();
  const auto bg = kit::texture("pubicMsgBg");
  if (box && bg) y = std::max(y, box->y() + bg->height() / 2 + 10);
  return std::min(y, 960 - panelH);
}

}  // namespace

// The two tables walk the border clockwise, so position 5 is column 3, row 1, at x 140 + 300 = 440
// and y 230 + 100 = 330. A position off the ring falls back to 1, which keeps the table index in
// range.
platform::Point LotteryUI::cellAt(int pos) {
  static constexpr int kCol[RING] = {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0};
  static constexpr int kRow[RING] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 2, 1};
  if (pos < 1 || pos > RING) pos = 1;
  return {RING_X + kCol[pos - 1] * PITCH, RING_Y + kRow[pos - 1] * PITCH};
}

// C++ keeps the sign in a remainder, hence the added RING and the second remainder. From 10 to 2:
// -8 % 12 is -8, plus 12 is 4, so 36 + 4 = 40 steps. Landing on the same cell takes exactly 36,
// and the result lies between 36 and 47.
int LotteryUI::stepsTo(int from, const Value& pos) {
  const int to = pos.toInt();
  return FULL_TURNS_STEPS + (((to - from) % RING) + RING) % RING;
}

// "err" from the price table counts as 0. The price is made whole before the discount as well as
// after it: 15 gives (135 + 9) / 10 = 14 at VIP 7, while 15.2 first becomes 16 and then gives 15.
std::string LotteryUI::tagPrice(const std::string& price, int vipLv) {
  const long long p = price == "err" ? 0 : CostBox::ceilOf(price);
  // In integers: ceil(9p / 10) without a float's rounding.
  return std::to_string(vipLv >= VIP_DISCOUNT_LV ? (9 * p + 9) / 10 : p);
}

LotteryUI::LotteryUI() {
  setName("lotteryUI");
  // `_page` is static and public, and it indexes kPages, so a value other than 0 or 1 is replaced
  // before its first use.
  if (_page != 0 && _page != 1) _page = 1;
  _roleData = DataManager::getData("role_data");
  common::ScreenFrame frame(*this);
  _topPro = frame.resourceBar();
  frame.addTabBackdrop(NAV_BG_Y);
  _nav = frame.addTabs("lotteryNav", kTabs, kTabPages[0] == _page ? 0 : 1, NAV_Y);
  _nav->addEventListener(common::NavButtomGroup::CLICK, EventListener(this, &LotteryUI::onTab));

  _board = std::make_shared<platform::Sprite>();
  _board->setName("lotteryBoard");
  addChild(_board);
  for (std::size_t i = 0; i < 3; ++i) {
    auto b = std::make_shared<common::KitButton>("globalBtn1", true, BTN_X[i], BTN_Y, kCaptions[i]);
    b->setName(std::string("draw") + std::to_string(TIMES[i]));
    addChild(b);
    _drawBtns.push_back(b);
  }
  // Added after the board and buttons so that it lies above them; what is added later, such as a
  // tip, has to be followed by raise().
  _lockLayer = std::make_shared<common::LockLayer>();
  addChild(_lockLayer);
  addEventListener(platform::TouchEvent::TOUCH, EventListener(this, &LotteryUI::onTouch));
  timer_.addTickListener(platform::Callback<>(this, &LotteryUI::tick));

  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &LotteryUI::onRole));
  MessageManager::addListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &LotteryUI::onBag));
  MessageManager::addListener(ModuleMsgEvent::LOTTERY_DATA, MsgFunc(this, &LotteryUI::onBoards));
  MessageManager::addListener(ModuleMsgEvent::LOTTERY_RES, MsgFunc(this, &LotteryUI::onResult));
  // Asked for last, once the LOTTERY_DATA listener is in place to take the reply.
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 6}, {"act", 32}}));
}

LotteryUI::~LotteryUI() = default;

void LotteryUI::onBoards(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = a.empty() ? Value() : a[0];
  const Value d = reply.isObject() ? reply.get("data") : Value();
  // A malformed reply leaves the boards, the end time and the page on show as they were.
  if (!d.isObject()) {
    JH_TRACE("lottery", "boards without a data object");
    return;
  }
  _boards = d;
  _endSecond = d.get("end_second");
  // One countdown serves the whole life of the screen; a later reply only resets its time.
  if (!_timeBox) {
    _timeBox = std::make_shared<TimeBox>(_endSecond.toInt());
  } else {
    _timeBox->setTime(_endSecond.toInt());
  }
  showPage(_page);
}

// Rebuilds the board layer from `_boards`. It runs on a tab change and on each good boards reply,
// and before any board has arrived it still draws the price tags.
void LotteryUI::showPage(int page) {
  if (destroyed_ || (page != 0 && page != 1)) return;
  _page = page;
  // Brings the highlighted tab into line when the page was chosen by code. After a tap the tab is
  // already the marked one, so the nav is not called again.
  for (int i = 0; i < 2; ++i)
    if (kTabPages[i] == page && (!_nav->chickBtn || _nav->chickBtn->sname != kTabs[i].tag))
      _nav->changeClickBtnById(i, false);
  dropTip();
  // The countdown outlives the board it stands on.
  const bool timeShown = _timeBox && _timeBox->parent();
  // It has to leave the board before the next line disposes the children, because the same box is
  // put back later.
  if (_timeBox) _timeBox->removeFromParent();
  _board->removeChildren(0, -1, true);
  // These point at children just removed. A null `_drawItem` also keeps onBag from drawing until a
  // board is up again.
  _cells.clear();
  _frame = nullptr;
  _tags.clear();
  _marks.clear();
  _drawItem = nullptr;
  const Page& p = kPages[page];
  const int vip = _roleData.get("vip_lv").toInt();
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string price = DataManager::getCostNumByTypeAndTime(Value(p.costTypes[i]), Value(0));
    auto tag = std::make_shared<CostBox>(tagPrice(price, vip));
    // Centred on its button, then moved 10 to the right: for the first, 100 - 75 + 10 = 35.
    tag->setPosition(BTN_X[i] - CostBox::WIDTH / 2 + 10, TAG_Y);
    _board->addChild(tag);
    _tags.push_back(tag);
    if (vip >= VIP_DISCOUNT_LV) {
      auto mark = kit::imageFrom(&Lottery::assetManager(), "discount");
      mark->setName("discount");
      mark->setPosition(tag->x() + CostBox::WIDTH - 40, TAG_Y - 4);
      mark->setTouchable(false);
      _board->addChild(mark);
      _marks.push_back(mark);
    }
  }
  const Value cells = _boards.isObject() ? _boards.get(p.boardKey) : Value();
  // Also read by drawItemBox and onResult: without a ring there is no draw item and no spin.
  boardShown_ = cells.isArray() && cells.size() > 0;
  if (!boardShown_) {
    // An empty board leaves the countdown as it was.
    if (timeShown) _board->addChild(_timeBox);
    return;
  }
  auto boardBg = kit::imageFrom(&Lottery::assetManager(), "boardBg");
  boardBg->setName("boardBg");
  boardBg->setPosition(RING_X - 20, RING_Y - 20);
  boardBg->setTouchable(false);
  // Goes to index 0 because the tags and discount marks are already on the board and must stay
  // above it.
  _board->addChildAt(boardBg, 0);
  for (const auto& c : cells.items()) {
    if (!c.isObject()) {
      JH_TRACE("lottery", "a cell that is not an object");
      continue;
    }
    const int pos = c.get("pos").toInt();
    // Checked here because cellAt would otherwise place a bad position over cell 1.
    if (pos < 1 || pos > RING || c.get("pos").isNullish()) {
      JH_TRACE("lottery", "a cell off the ring");
      continue;
    }
    auto box = std::make_shared<common::ItemBox>(itemWithNum(c.get("item_id"), Value()), false, false, true);
    const auto at = cellAt(pos);
    box->setPosition(at.x, at.y);
    box->setName("cell" + std::to_string(pos));
    _board->addChild(box);
    _cells.push_back(box);
  }
  _frame = kit::imageFrom(&Lottery::assetManager(), "selectFrame");
  _frame->setName("selectFrame");
  _frame->setTouchable(false);
  _board->addChild(_frame);
  // The frame image is new but framePos_ is not, so it reappears where the last spin left it.
  placeFrame();
  drawItemBox();
  if (_timeBox) {
    // Page 0 has no end time, so there the countdown stays off the board, held by `_timeBox`.
    if (page == 1) {
      // Centred in the hollow of the ring: 140 + 150 + 40 - 120 = 210, so a box 240 wide has its
      // middle at 330, halfway between the ring's edges at 140 and 520.
      _timeBox->setPosition(RING_X + 1.5 * PITCH + CELL / 2 - TimeBox::WIDTH / 2, RING_Y + 1.5 * PITCH);
      _board->addChild(_timeBox);
    }
  }
}

void LotteryUI::placeFrame() {
  // There is no frame while the board is empty; framePos_ stays valid and is applied when the next
  // one is built.
  if (!_frame) return;
  const auto at = cellAt(framePos_);
  _frame->setPosition(at.x, at.y);
}

// Replaces the box with one holding the current bag count, both when a board is built and on a bag
// change.
void LotteryUI::drawItemBox() {
  if (!boardShown_) return;
  if (_drawItem) _drawItem->removeFromParent(true);
  const int id = kPages[_page].drawItem;
  _drawItem = std::make_shared<common::ItemBox>(
      itemWithNum(Value(id), Value(static_cast<double>(DataManager::getBagNumByItemId(Value(id))))), true, false, true);
  _drawItem->setName("drawItem");
  _drawItem->setPosition(DRAW_ITEM_X, DRAW_ITEM_Y);
  _board->addChild(_drawItem);
}

void LotteryUI::onTab(Event&) {
  if (destroyed_ || !_nav->chickBtn) return;
  for (int i = 0; i < 2; ++i)
    if (_nav->chickBtn->sname == kTabs[i].tag) return showPage(kTabPages[i]);
}

// One handler serves the cells, the draw item and the buttons: a press on an item opens its tip,
// and a release closes the tip and may start a draw. It ignores touches during a spin.
void LotteryUI::onTouch(Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || spinning()) return;
  for (auto* cell : {&_cells}) {
    for (const auto& c : *cell)
      if (te->getTouch(c.get(), TouchPhase::Began)) {
        dropTip();
        const Value item = c->_itemData;
        _tip = std::make_shared<common::TipsArea>(Value::object(
            {{"name", Value(kit::field(item, "item_name"))}, {"desc", Value(kit::field(item, "detail"))}}));
        _tip->setName("lotteryTip");
        // The tip stands 120 above its cell, held at the top edge of the screen.
        _tip->setPosition(160, std::max(0.0, c->y() - 120));
        addChild(_tip);
        // The tip was added on top of the lock layer, so the layer is brought back to the front.
        _lockLayer->raise();
      }
  }
  if (_drawItem && te->getTouch(_drawItem.get(), TouchPhase::Began)) {
    dropTip();
    const Value item = _drawItem->_itemData;
    _tip = std::make_shared<common::TipsArea>(
        Value::object({{"name", Value(kit::field(item, "item_name"))}, {"desc", Value(kit::field(item, "detail"))}}));
    _tip->setName("lotteryTip");
    _tip->setPosition(160, 560);
    addChild(_tip);
    _lockLayer->raise();
  }
  // A release anywhere on the screen closes the tip, so this comes before the buttons are tested.
  if (!te->getTouch(this, TouchPhase::Ended)) return;
  dropTip();
  for (std::size_t i = 0; i < _drawBtns.size(); ++i)
    if (te->getTouch(_drawBtns[i].get(), TouchPhase::Ended)) return draw(static_cast<int>(i));
}

void LotteryUI::dropTip() {
  if (!_tip) return;
  _tip->removeFromParent(true);
  _tip = nullptr;
}

// The index picks the number of draws, the current page the type. The loading bar raised here is
// lowered by onResult.
void LotteryUI::draw(int index) {
  common::loadingBar(true);
  core::net::GameNet::getinstance().sendMsg(Value::object(
      {{"mod", 6}, {"act", 30}, {"type", kPages[_page].drawType}, {"times", TIMES[static_cast<std::size_t>(index)]}}));
}

void LotteryUI::onResult(const platform::Args& a) {
  // Comes before the destroyed check and the error checks, so that no early return leaves the bar
  // up.
  common::loadingBar(false);
  if (destroyed_) return;
  const Value reply = a.empty() ? Value() : a[0];
  const Value err = reply.isObject() ? reply.get("err") : Value();
  if (!err.isNullish()) {
    // Only a lack of yb opens a dialog; after another error just the loading bar has gone.
    if (err.toText() != "need_yb") return;
    lock();
    _alert = std::make_shared<common::PublicAlert>(3, "元宝不足是否去充值？");
    _alert->setPosition((640 - _alert->frame->panelWidth()) / 2, (960 - _alert->frame->panelHeight()) / 2);
    _alert->addEventListener(common::PublicAlert::OK, EventListener(this, &LotteryUI::onRechargeOk));
    _alert->addEventListener(common::PublicAlert::CLOSE, EventListener(this, &LotteryUI::onAlertClose));
    _lockLayer->addChild(_alert);
    return;
  }
  const Value d = reply.isObject() ? reply.get("data") : Value();
  if (!d.isObject()) JH_TRACE("lottery", "a draw result without a data object");
  const Value tips = d.isObject() ? d.get("tipWords") : Value();
  const bool tipped = tips.isArray() && tips.size() > 0;
  // Tip words from the server replace both the standard message and the prize panel: endPrizes_ is
  // then null and showPrizes returns at once.
  endMsg_ = tipped ? kit::field(tips[0], "words") : std::string("物品已放入背包");
  endPrizes_ = tipped ? Value() : (d.isObject() ? d.get("list") : Value());
  if (!boardShown_ || !d.isObject() || timer_.running()) {
    // No frame to move: told at once, input never taken away.
    kit::toast(endMsg_);
    showPrizes();
    return;
  }
  // The message and prizes are already stored; from here the timer carries the spin and endSpin
  // reads them.
  stepsLeft_ = stepsTo(framePos_, d.get("pos"));
  ticks_ = 0;
  setTouchable(false);
  if (auto hud = bottommenu::BottomMenu::current()) {
    hud->lock();
    // Remembers that this screen holds the menu's lock, so that endSpin or destroy releases it
    // once.
    hudLocked_ = true;
  }
  // The last spin left the timer slowed down, so the delay is set back before each start.
  timer_.setDelay(FIRST_DELAY);
  timer_.start();
}

void LotteryUI::tick() {
  if (destroyed_) return;
  // The first 24 ticks run at 50 ms; the 25th raises the delay to 70. A 36-step spin adds 20
  // twelve times and ends with the delay at 290.
  if (++ticks_ >= SLOW_FROM_TICK) timer_.setDelay(timer_.delay() + DELAY_STEP);
  // Wraps within 1 to 12: 5 goes to 6, and 12 goes to 12 % 12 + 1 = 1.
  framePos_ = framePos_ % RING + 1;
  placeFrame();
  if (--stepsLeft_ <= 0) endSpin();
}

void LotteryUI::endSpin() {
  timer_.stop();
  stepsLeft_ = 0;
  setTouchable(true);
  if (hudLocked_) {
    if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
    hudLocked_ = false;
  }
  // The toast has to come before the panel, since prizePanelY measures from the message box on
  // screen.
  kit::toast(endMsg_);
  showPrizes();
}

void LotteryUI::showPrizes() {
  // Taken and cleared before use, so one result's prizes open one panel.
  const Value list = endPrizes_;
  endPrizes_ = Value();
  if (!list.isArray()) return;
  lock();
  _alert = std::make_shared<common::PublicAlert>(2);
  _alert->setPosition((640 - _alert->frame->panelWidth()) / 2, prizePanelY(_alert->frame->panelHeight()));
  _alert->addEventListener(common::PublicAlert::CLOSE, EventListener(this, &LotteryUI::onAlertClose));
  int n = 0;
  for (const auto& prize : list.items()) {
    if (!prize.isObject()) {
      JH_TRACE("lottery", "a prize that is not an object");
      continue;
    }
    auto box = std::make_shared<common::ItemBox>(itemWithNum(prize.get("item_id"), prize.get("num")), true, false, true);
    // Four to a row, 105 apart: the sixth prize (n = 5) lies at x 155, y 115. Skipped entries do
    // not raise n, so they leave no gap.
    box->setPosition(50 + (n % 4) * 105, 10 + (n / 4) * 105);
    box->setName("prize");
    _alert->_scrollArea->addContent(box);
    ++n;
  }
  _lockLayer->addChild(_alert);
}

void LotteryUI::onRechargeOk(Event&) {
  // Holds the screen through the switch, which may release the other references to it.
  const auto keep = shared();
  unlock();
  core::ModuleManager::switchModule(core::ModuleName::RECHARGE);
}

void LotteryUI::onAlertClose(Event&) { unlock(); }

void LotteryUI::lock() {
  // Raised first, so that children added since, such as a tip, end up under the lock.
  _lockLayer->raise();
  _lockLayer->lock();
}

void LotteryUI::unlock() {
  common::dismiss(_alert);
  // destroy also calls this with no dialog open, so the layer is touched only if it is locked or
  // still holds something.
  if (_lockLayer->locked() || _lockLayer->numChildren() > 0) _lockLayer->unlock();
}

void LotteryUI::onRole(const platform::Args&) {
  if (destroyed_) return;
  // The price tags read this in showPage, so they follow a new VIP level when the page is next
  // drawn.
  _roleData = DataManager::getData("role_data");
  _topPro->setPro(_roleData);
}

void LotteryUI::onBag(const platform::Args&) {
  if (!destroyed_ && _drawItem) drawItemBox();
}

void LotteryUI::destroy() {
  if (destroyed_) return;
  // Set before the teardown, so that a handler reached during it returns at once, and a second
  // destroy does nothing.
  destroyed_ = true;
  timer_.stop();
  timer_.removeTickListener(platform::Callback<>(this, &LotteryUI::tick));
  // A screen closed in mid-spin does not reach endSpin, so the menu's lock is released here.
  if (hudLocked_) {
    if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
    hudLocked_ = false;
  }
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &LotteryUI::onRole));
  MessageManager::removeListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &LotteryUI::onBag));
  MessageManager::removeListener(ModuleMsgEvent::LOTTERY_DATA, MsgFunc(this, &LotteryUI::onBoards));
  MessageManager::removeListener(ModuleMsgEvent::LOTTERY_RES, MsgFunc(this, &LotteryUI::onResult));
  removeEventListener(platform::TouchEvent::TOUCH, EventListener(this, &LotteryUI::onTouch));
  unlock();
  dropTip();
  // Destroyed by hand because on page 0 it is not on the display list, and its timer would go on
  // running.
  if (_timeBox) {
    _timeBox->destroy();
    _timeBox = nullptr;
  }
  _nav->distory();
  _nav->removeEventListener(common::NavButtomGroup::CLICK, EventListener(this, &LotteryUI::onTab));
  _cells.clear();
  core::View::destroy();
}

}  // namespace modules::lottery
