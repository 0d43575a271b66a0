/*
 * Runs the events screen: it asks the server for the event list when first put on stage, turns the
 * reply into tabs and countdowns, and builds the page of the chosen tab. Each new list throws away
 * the old tabs, page and countdowns together and selects the first tab again. A one-second timer
 * lowers the countdowns and asks for a new list when one runs out, so the reply path is the same
 * for opening and expiry. Touches go through one listener on the whole view, which tells taps from
 * drags.
 */
#include "modules/active/ui/ActiveUI.h"

#include <cmath>

#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/active/Active.h"
#include "modules/active/ui/CDKeyView.h"
#include "modules/active/ui/Preview.h"
#include "modules/common/CommonBg.h"
#include "modules/common/HmsText.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WidgetTextures.h"
#include "modules/home/HomeUI.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/BootClock.h"
#include "platform/util/Trace.h"

namespace modules::active {

using core::MessageManager;
using core::MsgFunc;
using platform::Event;
using platform::EventListener;
using platform::TouchPhase;
using platform::Value;

namespace {
// Sends the request only; the answer arrives later as ACTIVE_DATA and is handled in onList.
void askList() { core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 6}, {"act", 56}})); }
}  // namespace

ActiveUI::ActiveUI() {
  setName("activeUI");
  auto bg = std::make_shared<common::CommonBg>(640, 720);
  bg->setY(TITLE_Y);
  addChild(bg);
  _topPro = std::make_shared<common::TopProBox>();
  _topPro->setPro(data::DataManager::getData("role_data"));
  addChild(_topPro);
  common::addPageTitle(*this, "精彩活动", TITLE_Y);
  _closeBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("closeBtn"), true, CLOSE_X, CLOSE_Y);
  _closeBtn->setName("closeBtn");
  addChild(_closeBtn);
  _tabList = std::make_shared<platform::ui::LongList>(TABS_W, TABS_H);
  _tabList->setName("activeTabs");
  _tabList->setPosition(TABS_X, TABS_Y);
  addChild(_tabList);
  _pageArea = std::make_shared<platform::Sprite>();
  _pageArea->setName("activePage");
  _pageArea->setPosition(PAGE_X, PAGE_Y);
  addChild(_pageArea);
  // Opening the screen clears this static flag at once, without waiting for the list.
  home::HomeUI::NEED_ACTIVE_MV = false;
  MessageManager::addListener(events::ModuleMsgEvent::ACTIVE_DATA, MsgFunc(this, &ActiveUI::onList));
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &ActiveUI::onRole));
  addEventListener(platform::TouchEvent::TOUCH, EventListener(this, &ActiveUI::onTouch));
  addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &ActiveUI::onStage));
  timer_.addTickListener(platform::Callback<>(this, &ActiveUI::tick));
  timer_.start();
  refSeconds_ = platform::bootSeconds();
}

ActiveUI::~ActiveUI() = default;

// The view can be added to the stage more than once; `sentFirst_` limits this request to the first
// time.
void ActiveUI::onStage(Event&) {
  if (sentFirst_ || destroyed_) return;
  sentFirst_ = true;
  askList();
}

void ActiveUI::onList(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = a.empty() ? Value() : a[0];
  const Value d = reply.isObject() ? reply.get("data") : Value();
  const Value list = d.isObject() ? d.get("list") : Value();
  // A malformed reply returns before anything is cleared, so the present tabs, page and countdowns
  // stay in use.
  if (!list.isArray()) {
    JH_TRACE("active", "an events reply without a list");
    return;
  }
  _list = list;
  dropTip();
  // `tabs_` and the rows of `_tabList` are emptied and refilled together, because onTouch uses a
  // position in `tabs_` as the tab index.
  tabs_.clear();
  _tabList->removeAllRows(true);
  pairs_.clear();
  if (page_) page_->removeFromParent(true);
  page_ = nullptr;
  for (const auto& entry : list.items()) {
    if (!entry.isObject()) {
      JH_TRACE("active", "an event that is not an object");
      continue;
    }
    auto tab = std::make_shared<NavButtom>(entry);
    tabs_.push_back(tab);
    _tabList->addRow(tab);
    // Only positive times enter `pairs_`; an entry at 0 would make the next tick ask for the list
    // again, and so on with each reply.
    const std::int64_t left = entry.get("surplus_time").toInt();
    if (left > 0) pairs_.push_back({entry.get("ac_id"), left});
  }
  _tabList->stack(0, TAB_GAP);
  // The new times count from this moment. With the old reference, the first tick would also
  // subtract time that passed before the reply.
  refSeconds_ = platform::bootSeconds();
  // New tabs start unchosen, so this builds a page even if the first event was on show before; an
  // empty list leaves no page.
  chose(0);
}

// Clears the mark on all tabs before setting the new one, so at most one is chosen, then replaces
// the page. The early return for the chosen tab keeps its page, with its scroll position or typed
// code, from being rebuilt.
void ActiveUI::chose(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
  const auto& tab = tabs_[static_cast<std::size_t>(index)];
  if (tab->_choseStatus) return;
  for (const auto& t : tabs_) t->setUnChose();
  tab->setChose();
  dropTip();
  if (page_) page_->removeFromParent(true);
  page_ = nullptr;
  const Value entry = tab->_activeData;
  // The gift-code page takes nothing from the entry. An unknown type leaves `page_` null with the
  // tab still marked.
  switch (entry.get("ac_type").toInt()) {
    case 1: page_ = std::make_shared<Preview>(entry); break;
    case 2: page_ = std::make_shared<ActiveBox>(entry); break;
    case 3: page_ = std::make_shared<CDKeyView>(); break;
    default: return;  // an empty page
  }
  _pageArea->addChild(page_);
}

void ActiveUI::tick() {
  if (destroyed_ || pairs_.empty()) return;
  const std::int64_t now = platform::bootSeconds();
  // Subtracts the time really elapsed, not one second per tick, so late ticks do not slow the
  // countdown: reference 100, now 103 and 65 seconds left give 62.
  const std::int64_t passed = now - refSeconds_;
  // Null for the other page types and for no page; their countdowns still run, but there is no
  // text to update.
  auto* shown = dynamic_cast<ActiveBox*>(page_.get());
  for (auto& p : pairs_) {
    p.seconds -= passed;
    if (p.seconds <= 0) {
      // Emptying the list first stops the ticks from asking again every second while the reply is
      // awaited; onList fills it anew. It also ends the iteration, hence the break.
      pairs_.clear();
      askList();
      break;
    }
    if (shown && shown->_activeData.get("ac_id").toText() == p.id.toText())
      shown->setLastTime(common::dayHmsText(p.seconds));
  }
  refSeconds_ = now;
}

void ActiveUI::onTouch(Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  // Dispatching BACK_TO_HOME may release the view's last outside reference, so this one keeps it
  // alive until the handler returns.
  const auto keep = shared();
  if (te->getTouch(_closeBtn.get(), TouchPhase::Began)) {
    MessageManager::dispatch(events::ModuleMsgEvent::BACK_TO_HOME, Value());
    return;
  }
  // Pressing a reward shows its tip, replacing any earlier one, and the release further down
  // removes it.
  if (auto* goals = dynamic_cast<ActiveBox*>(page_.get()))
    for (const auto& row : goals->_rows)
      for (const auto& box : row->_items)
        if (te->getTouch(box.get(), TouchPhase::Began)) {
          dropTip();
          const Value item = box->_itemData;
          _tip = std::make_shared<common::TipsArea>(Value::object(
              {{"name", Value(common::kit::field(item, "item_name"))},
               {"desc", Value(common::kit::cut(common::kit::field(item, "detail"), TIP_CHARS))}}));
          _tip->setName("activeTip");
          const auto b = _tip->getBounds(_tip.get());
          // Centred on the 640-wide screen, 10 above the item, but never above the top edge: an
          // item at y 420 with a tip 120 high gives 290.
          _tip->setPosition((640 - b.width) / 2, std::max(0.0, box->getBounds(this).y - b.height - 10));
          addChild(_tip);
        }
  if (const auto* b = te->getTouch(this, TouchPhase::Began)) {
    touchId_ = b->id;
    touchStart_ = {b->globalX, b->globalY};
    strayed_ = false;
  }
  // A touch that once moves more than 12 from its start stays a drag, even if it returns: an
  // offset of (9, 8) is about 12.04 and counts, (7, 9) is about 11.4 and does not.
  for (const auto* m : te->getTouches(this, TouchPhase::Moved))
    if (m->id == touchId_ && std::hypot(m->globalX - touchStart_.x, m->globalY - touchStart_.y) > DRAG_SLOP)
      strayed_ = true;
  const platform::Touch* t = te->getTouch(this, TouchPhase::Ended);
  if (!t) return;
  dropTip();
  const bool dragged = t->id == touchId_ && strayed_;
  touchId_ = -1;
  // A drag that ends over a tab must not select it, and the tab list has its own say on what was a
  // tap.
  if (dragged || !_tabList->isTap(*t)) return;
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (common::releasedOver(*t, tabs_[i])) return chose(static_cast<int>(i));
}

void ActiveUI::dropTip() {
  if (!_tip) return;
  _tip->removeFromParent(true);
  _tip = nullptr;
}

// The arguments are ignored; the role is read afresh from DataManager.
void ActiveUI::onRole(const platform::Args&) {
  if (!destroyed_) _topPro->setPro(data::DataManager::getData("role_data"));
}

void ActiveUI::destroy() {
  if (destroyed_) return;
  // Set before the teardown, so a callback arriving during or after it returns at once; a second
  // destroy does nothing.
  destroyed_ = true;
  timer_.stop();
  timer_.removeTickListener(platform::Callback<>(this, &ActiveUI::tick));
  MessageManager::removeListener(events::ModuleMsgEvent::ACTIVE_DATA, MsgFunc(this, &ActiveUI::onList));
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &ActiveUI::onRole));
  removeEventListener(platform::TouchEvent::TOUCH, EventListener(this, &ActiveUI::onTouch));
  removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &ActiveUI::onStage));
  dropTip();
  tabs_.clear();
  pairs_.clear();
  core::View::destroy();
}

}  // namespace modules::active
