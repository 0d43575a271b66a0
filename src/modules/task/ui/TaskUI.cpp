/*
 * Runs the daily task page from its data request to its teardown. Entering the stage sends the
 * request, and the TASK_INFO reply draws the points, the prize tiers and the task rows. Touches
 * are handled per container, and each handler searches its widgets for the one that holds the
 * touch target. Finishing a task at once goes through a VIP check, a confirm alert on the lock
 * layer and a request, with pending_ carrying the row from the alert to the TASK_BACK reply.
 * destroyed_ turns away calls that come in after destroy().
 */
#include "modules/task/ui/TaskUI.h"

#include <algorithm>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/ListCap.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/SectNet.h"
#include "modules/common/TipsArea.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WidgetTextures.h"
#include "modules/task/Task.h"
#include "modules/task/TaskJumps.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::task {

using common::holds;
using core::MessageManager;
using core::MsgFunc;
using data::DataManager;
using events::ModuleMsgEvent;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;
namespace kit = common::kit;

namespace {

// "101:2" gives "101". Text without a colon comes back whole, and a nullish value gives an empty
// id.
std::string itemIdOf(const Value& sendItem) {
  const std::string s = sendItem.isNullish() ? std::string() : sendItem.toText();
  return s.substr(0, s.find(':'));
}

}  // namespace

TaskUI::TaskUI() {
  setName("taskUI");
  _roleData = DataManager::getData("role_data");
  _topPro = common::ScreenFrame(*this).resourceBar();
  common::addPageTitle(*this, "每日必做", 96);
  _closeBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("windowCloseBtn"), true, 600, 125);
  _closeBtn->setName("windowCloseBtn");
  _closeBtn->addEventListener(TouchEvent::TOUCH, EventListener(this, &TaskUI::onClose));
  addChild(_closeBtn);

  _strip = std::make_shared<platform::Sprite>();
  _strip->setName("tierStrip");
  _strip->setPosition(STRIP_X, STRIP_Y);
  addChild(_strip);
  _strip->addEventListener(TouchEvent::TOUCH, EventListener(this, &TaskUI::onStripTouch));
  // The strip must exist first, because the box puts its marker there. The marker's y is 92 + 28 =
  // 120, the lower edge of the tier plates.
  _prizeBox = std::make_shared<TaskPrizeBox>(*_strip, TIER_GAP, PLATE_Y + PLATE_H);
  _prizeBox->setPosition(LIST_X, PRIZE_Y);
  addChild(_prizeBox);
  _prizeBox->addEventListener(TouchEvent::TOUCH, EventListener(this, &TaskUI::onPrizeTouch));

  auto label = kit::text(160, 26, "当前活跃点", 460, STRIP_Y + 10, platform::text::HAlign::Center, 22, 0xFFFFFF);
  label->setName("pointLabel");
  addChild(label);
  _pointText = kit::text(160, 30, "0", 460, STRIP_Y + 46, platform::text::HAlign::Center, 26, 0xF1DF1C);
  _pointText->setName("pointText");
  addChild(_pointText);

  _list = std::make_shared<platform::ui::LongList>(TaskListBox::ROW_W, LIST_H);
  _list->setName("taskList");
  _list->setPosition(LIST_X, LIST_Y);
  addChild(_list);
  _list->addEventListener(TouchEvent::TOUCH, EventListener(this, &TaskUI::onListTouch));

  // Added after the page's other widgets so that it lies over them. onPrizeTouch also uses its
  // child index to place the tip directly beneath it.
  _lockLayer = std::make_shared<common::LockLayer>();
  addChild(_lockLayer);

  // destroy() removes these listeners with the same event and method pairs, so a listener added
  // here needs its counterpart there.
  MessageManager::addListener(ModuleMsgEvent::TASK_INFO, MsgFunc(this, &TaskUI::onTaskInfo));
  MessageManager::addListener(ModuleMsgEvent::TASK_BACK, MsgFunc(this, &TaskUI::onTaskBack));
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &TaskUI::onRole));
  addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &TaskUI::onStage));
}

TaskUI::~TaskUI() = default;

// Level and tips can come from different rows: code-99 rows with level 5 and tips "A", then level
// 3 and tips "B", give level 5 with "B". A row with empty tips does not raise the level either.
TaskUI::VipGate TaskUI::vipGate(const Value& vipRows) {
  VipGate gate;
  if (!vipRows.isArray()) return gate;
  for (const auto& row : vipRows.items()) {
    if (!row.isObject() || row.get("code").toInt() != 99) continue;
    const std::string tips = kit::field(row, "tips");
    if (tips.empty()) continue;
    gate.level = std::max(gate.level, row.get("vip_lv").toInt());
    gate.tips = tips;
  }
  return gate;
}

// Both amounts scale with the missing completions. With chedule 5, task_schedule 2, cost_yb 10 and
// add_point 4, three are missing, so the text offers 12 points for 30.
std::string TaskUI::finishText(const Value& task) {
  const std::int64_t missing = task.get("chedule").toInt() - task.get("task_schedule").toInt();
  const std::int64_t cost = task.get("cost_yb").toInt() * missing, points = missing * task.get("add_point").toInt();
  return "是否花费" + std::to_string(cost) + "元宝直接获得" + std::to_string(points) + "点活跃点?";
}

void TaskUI::onStage(Event&) {
  // asked_ keeps a second arrival on the stage from sending the request again.
  if (asked_ || destroyed_) return;
  asked_ = true;
  common::sendRequest(Value::object({{"mod", 7}, {"act", 50}}));
}

// A malformed reply is traced but still drawn: the points fall back to 0, and null lists make
// drawTiers and drawRows clear what was there before.
void TaskUI::onTaskInfo(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = a.empty() ? Value() : a[0];
  const Value data = reply.isObject() ? reply.get("data") : Value();
  if (!data.isObject()) JH_TRACE("task", "task data that is not an object");
  const Value point = data.isObject() ? data.get("task_point") : Value();
  if (!point.isNumber()) JH_TRACE("task", "active points that are not a number");
  const std::int64_t points = point.isNumber() ? point.toInt() : 0;
  _taskPoint = Value(static_cast<double>(points));
  _pointText->setText(std::to_string(points));
  drawTiers(data.isObject() ? data.get("libaoList") : Value(), points);
  drawRows(core::net::capList(data.isObject() ? data.get("list") : Value(), "task list"));
}

// Rebuilds the strip from nothing, then chooses which tier the prize box opens on. tiers_ holds
// the accepted tiers in drawing order, and its index is what the touch handler and the marker
// position rely on.
void TaskUI::drawTiers(const Value& list, std::int64_t points) {
  for (auto& t : tiers_) t.icon->removeFromParent(true);
  tiers_.clear();
  // Runs backwards so that a removal does not shift the children still to be visited. The marker
  // is spared because the prize box keeps using the same object.
  for (int i = _strip->numChildren() - 1; i >= 0; --i)
    if (_strip->getChildAt(i) != _prizeBox->marker()) _strip->removeChildAt(i, true);
  if (!list.isArray()) {
    if (!list.isNullish()) JH_TRACE("task", "prize tiers that are not a list");
    _prizeBox->marker()->setVisible(false);
    return;
  }
  int reached = 0;
  for (const auto& tier : list.items()) {
    if (!tier.isObject()) {
      JH_TRACE("task", "a prize tier that is not an object");
      continue;
    }
    // Placed by the number of accepted tiers, so a skipped entry leaves no gap and the icon lines
    // up with index * tierGap_ in TaskPrizeBox::setData.
    const double x = static_cast<double>(tiers_.size()) * TIER_GAP;
    const Value row = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, Value(itemIdOf(tier.get("send_item"))));
    // A tier whose item has no row still gets an icon on an empty record, so the later tiers keep
    // their places.
    auto icon = std::make_shared<common::ItemBox>(row.isObject() ? row : Value::object());
    icon->setName("tierIcon");
    icon->setX(x);
    _strip->addChild(icon);
    auto plate = kit::imageFrom(&Task::assetManager(), "tierPlate");
    plate->setName("tierPlate");
    plate->setTouchable(false);
    plate->setPosition(x - 5, PLATE_Y);
    if (plate->texture()) plate->setSize(ICON + 10, PLATE_H);
    _strip->addChild(plate);
    auto need = kit::text(ICON + 10, PLATE_H, kit::field(tier, "need_point") + "点", x - 5, PLATE_Y + 2,
                          platform::text::HAlign::Center, 18, 0xFFFFFF);
    need->setName("needPoint");
    _strip->addChild(need);
    Tier t{tier, icon, nullptr};
    if (points >= tier.get("need_point").toInt()) {
      t.stamp = kit::imageFrom(&Task::assetManager(), "reachStamp");
      t.stamp->setName("reachStamp");
      t.stamp->setTouchable(false);
      t.stamp->setPosition(x + 20, 20);
      _strip->addChild(t.stamp);
      ++reached;
    }
    tiers_.push_back(t);
  }
  // The marker stays above the tiers.
  _strip->setChildIndex(_prizeBox->marker().get(), _strip->numChildren() - 1);
  if (tiers_.empty()) {
    _prizeBox->marker()->setVisible(false);
    return;
  }
  // The number of reached tiers doubles as the index of the next one, which relies on need_point
  // rising along the list. With needs 20, 40, 60 and 45 points, reached is 2 and the 60 tier is
  // shown; with all three reached, the index is held at 2, the last tier.
  const int shown = std::min<int>(reached, static_cast<int>(tiers_.size()) - 1);
  _prizeBox->setData(tiers_[static_cast<std::size_t>(shown)].data, shown);
}

// The old rows go before the list is checked, so a bad reply leaves an empty list rather than
// stale tasks.
void TaskUI::drawRows(const Value& list) {
  _listArr.clear();
  _list->removeAllRows(true);
  if (!list.isArray()) {
    if (!list.isNullish()) JH_TRACE("task", "tasks that are not a list");
    return;
  }
  std::vector<Value> tasks;
  for (const auto& t : list.items()) {
    if (t.isObject())
      tasks.push_back(t);
    else
      JH_TRACE("task", "a task that is not an object");
  }
  // Lower task_complete values come first. The sort is stable, so tasks with equal values stay in
  // the order of the reply.
  std::stable_sort(tasks.begin(), tasks.end(), [](const Value& a, const Value& b) {
    return a.get("task_complete").toNumber() < b.get("task_complete").toNumber();
  });
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    auto row = std::make_shared<TaskListBox>(tasks[i]);
    row->setY(static_cast<double>(i) * TaskListBox::ROW_H);
    _listArr.push_back(row);
    _list->addRow(row);
  }
  // Five tasks make 5 * 140 = 700 of content in a 420 high list.
  _list->setContentHeight(static_cast<double>(tasks.size()) * TaskListBox::ROW_H);
}

void TaskUI::onStripTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(_strip.get(), TouchPhase::Ended);
  if (!t) return;
  // The position in tiers_ is passed on as the index, so the marker lands under the tapped icon.
  for (std::size_t i = 0; i < tiers_.size(); ++i) {
    if (!holds(tiers_[i].icon.get(), t->target)) continue;
    MessageManager::dispatch(ModuleMsgEvent::MODULE_TASK_TIPS_DESTROY);
    _prizeBox->setData(tiers_[i].data, static_cast<int>(i));
    return;
  }
}

// The tip lives as long as the press: a touch beginning on an item opens it, and the end of a
// touch on the box closes it.
void TaskUI::onPrizeTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  if (const auto* b = te->getTouch(_prizeBox.get(), TouchPhase::Began)) {
    for (const auto& item : _prizeBox->items()) {
      if (!holds(item.get(), b->target)) continue;
      // Drops a tip still open from another press, since _tip can hold only one and the older
      // would otherwise stay on the page.
      closeTip();
      const Value rec = item->_itemData;
      auto tip = std::make_shared<common::TipsArea>(
          Value::object({{"name", rec.get("item_name")}, {"desc", rec.get("detail")}}));
      tip->setName("prizeTip");
      tip->setTouchable(false);
      tip->setPosition((640 - tip->width()) / 2, (960 - tip->height()) / 2);
      addChildAt(tip, getChildIndex(_lockLayer.get()));
      _tip = tip;
      break;
    }
  }
  if (te->getTouch(_prizeBox.get(), TouchPhase::Ended)) closeTip();
}

void TaskUI::closeTip() {
  if (!_tip) return;
  _tip->removeFromParent(true);
  _tip = nullptr;
}

void TaskUI::onListTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(_list.get(), TouchPhase::Ended);
  // A release alone is not enough; the list must also judge the touch to be a tap.
  if (!t || !_list->isTap(*t)) return;
  for (const auto& rowPtr : _listArr) {
    // Copying the pointer keeps the row alive through the handler, even if the page is destroyed
    // meanwhile and _listArr is cleared.
    const auto row = rowPtr;
    if (!holds(row.get(), t->target)) continue;
    if (holds(row->_icon.get(), t->target) || holds(row->_goBtn.get(), t->target)) {
      // The jump may end this page, so a reference is held until the call returns.
      const auto keep = shared();
      return TaskJumps::go(row->_listData.get("jump_scene"), _roleData);
    }
    if (row->_finishBtn && holds(row->_finishBtn.get(), t->target)) return finishNow(row);
    return;
  }
}

// Opens the confirm alert; nothing is sent until its OK. With a gate level of 3, a player at VIP 2
// only sees the tips as a toast, while VIP 3 passes.
void TaskUI::finishNow(const TaskListBoxPtr& row) {
  const VipGate gate = vipGate(DataManager::getConfigData(DataManager::T_VIP_TIMES));
  if (gate.level > _roleData.get("vip_lv").toInt()) return kit::toast(gate.tips);
  // Must come before the lock below, because closeAlert() unlocks the layer.
  closeAlert();
  pending_ = row;
  _lockLayer->raise();
  _lockLayer->lock();
  _alert = std::make_shared<common::PublicAlert>(3, finishText(row->_listData));
  _alert->setPosition((640 - _alert->frame->panelWidth()) / 2, (960 - _alert->frame->panelHeight()) / 2);
  _alert->addEventListener(common::PublicAlert::OK, EventListener(this, &TaskUI::onFinishOk));
  _alert->addEventListener(common::PublicAlert::CLOSE, EventListener(this, &TaskUI::onAlertClose));
  _lockLayer->addChild(_alert);
}

// pending_ stays set after the request, as onTaskBack needs it to know which row to redraw.
// Closing the alert without OK clears it instead, since no request follows.
void TaskUI::onFinishOk(Event&) {
  const Value id = pending_ ? pending_->_listData.get("task_id") : Value();
  closeAlert();
  common::sendRequest(Value::object({{"mod", 7}, {"act", 51}, {"task_id", id}}));
}

void TaskUI::onAlertClose(Event&) {
  closeAlert();
  pending_ = nullptr;
}

void TaskUI::closeAlert() {
  common::dismiss(_alert);
  // The check lets finishNow and destroy call this when no alert is open.
  if (_lockLayer->locked() || _lockLayer->numChildren() > 0) _lockLayer->unlock();
}

void TaskUI::onTaskBack(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = a.empty() ? Value() : a[0];
  // A reply that carries an error changes neither the row nor the points.
  if (!reply.isObject() || !reply.get("err").isNullish()) return;
  const auto row = pending_;
  pending_ = nullptr;
  if (row) {
    // The record is filled up before ref(), which draws from it: a row at 2/5 then shows 5/5.
    row->_listData.set("task_schedule", row->_listData.get("chedule"));
    row->ref();
  }
  const Value data = reply.get("data");
  const Value point = data.isObject() ? data.get("task_point") : Value();
  if (!point.isNumber()) JH_TRACE("task", "active points that are not a number");
  _taskPoint = Value(static_cast<double>(point.isNumber() ? point.toInt() : 0));
  _pointText->setText(_taskPoint.toText());
}

void TaskUI::onRole(const platform::Args&) {
  if (destroyed_) return;
  // Replaces the snapshot that the VIP check and the jumps read, so a level gained while the page
  // is open counts at once.
  _roleData = DataManager::getData("role_data");
  _topPro->setPro(_roleData);
}

void TaskUI::onClose(Event& e) {
  const auto* te = TouchEvent::cast(e);
  // Closes as soon as the touch begins, unlike the rows and tiers, which wait for its end.
  if (!te || destroyed_ || !te->getTouch(_closeBtn.get(), TouchPhase::Began)) return;
  const auto keep = shared();
  core::ModuleManager::switchModule(core::ModuleName::HOME);
}

void TaskUI::destroy() {
  if (destroyed_) return;
  // Set before anything is taken down, so a handler reached during the teardown returns early and
  // a second destroy() does nothing.
  destroyed_ = true;
  MessageManager::removeListener(ModuleMsgEvent::TASK_INFO, MsgFunc(this, &TaskUI::onTaskInfo));
  MessageManager::removeListener(ModuleMsgEvent::TASK_BACK, MsgFunc(this, &TaskUI::onTaskBack));
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &TaskUI::onRole));
  closeAlert();
  closeTip();
  pending_ = nullptr;
  _closeBtn->removeEventListener(TouchEvent::TOUCH, EventListener(this, &TaskUI::onClose));
  _strip->removeEventListener(TouchEvent::TOUCH, EventListener(this, &TaskUI::onStripTouch));
  _prizeBox->removeEventListener(TouchEvent::TOUCH, EventListener(this, &TaskUI::onPrizeTouch));
  _list->removeEventListener(TouchEvent::TOUCH, EventListener(this, &TaskUI::onListTouch));
  removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &TaskUI::onStage));
  tiers_.clear();
  _listArr.clear();
  // The base teardown comes last, because the steps above still use the child widgets.
  core::View::destroy();
}

}  // namespace modules::task
