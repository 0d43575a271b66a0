/*
 * Turns each list reply into a fresh set of rows and keeps their countdowns running. The first
 * time the view reaches the stage it asks for the list; learnInfoBack rebuilds the rows and the
 * arrays beside them, onChange takes the elapsed seconds off the running estimates, and a touch
 * that ends on the list leads to the other player's view or to the page's onRowButton.
 * `destroyed_` stops late replies, ticks and touches, and destroy takes back what the constructor
 * registered.
 */
#include "modules/common/DiscipleListView.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/TimerManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/HmsText.h"
#include "modules/common/PlayerBrief.h"
#include "modules/common/SectNet.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::common {

using events::ModuleMsgEvent;
using platform::Value;

namespace {

GameTextPtr text(double w, double x, double y, const std::string& s, std::uint32_t colour) {
  auto t = std::make_shared<GameText>(w, 24, s, x, y, false, "left", 18, false, colour);
  t->setTouchable(false);
  return t;
}

}  // namespace

DiscipleListView::DiscipleListView(Options options) : options_(options) {
  listLayer = std::make_shared<platform::Sprite>();
  listLayer->setName("listLayer");
  addChild(listLayer);
  listLayer->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &DiscipleListView::onTouch));
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_LEARN_INFO,
                                    core::MsgFunc(this, &DiscipleListView::learnInfoBack));
  core::MessageManager::addListener(ModuleMsgEvent::OTHER_CLOSE, core::MsgFunc(this, &DiscipleListView::childModClose));
  core::TimerManager::getInstance().addFunction(platform::Callback<>(this, &DiscipleListView::onChange), 1000);
  _activeTime.reset();
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &DiscipleListView::onAdded));
}

void DiscipleListView::send(const Value& request) { sendRequest(request); }

void DiscipleListView::askList() { sendRequest(Value::object({{"mod", 6}, {"act", 78}})); }

void DiscipleListView::onAdded(platform::Event&) {
  // One automatic request per view: putting it on the stage a second time does not ask again.
  if (asked_ || destroyed_) return;
  asked_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &DiscipleListView::onAdded));
  askList();
}

void DiscipleListView::learnInfoBack(const platform::Args& a) {
  if (destroyed_) return;
  // The old rows go before the reply is read, so a null or malformed list leaves the page empty
  // and the re-ask disarmed.
  rows.clear();
  expTexts.clear();
  timeTexts.clear();
  estimates.clear();
  listLayer->removeChildren(0, -1, true);
  reAsk_ = false;
  const Value list = a.empty() ? Value() : a[0]["data"]["list"];
  if (!list.isArray()) {
    if (!list.isNullish()) JH_TRACE("student", "disciple list is not a list");
    return;
  }
  double y = LIST_Y;
  for (const auto& entry : list.items()) {
    // Skipped before anything is pushed, so the arrays stay in step.
    if (!entry.isObject()) {
      JH_TRACE("student", "disciple list entry is not a record");
      continue;
    }
    PlayerBrief::forRow(entry, "hero_id");
    auto row = std::make_shared<HeroListBox>(entry, options_.rowType);
    row->setName("row");
    row->setPosition((640 - row->rowWidth()) / 2, y);
    y += row->rowHeight();
    ExpEstimate est = options_.withExp ? ExpEstimate::read(entry, "exp")
                                       : ExpEstimate(entry[options_.timeField].toInt64(), 0, 0);
    GameTextPtr expText;
    if (options_.withExp) {
      row->addChild(text(50, 130, 76, "经验", 0x000000));
      expText = text(120, 180, 76, entry["exp"].toText(), 0xE60012);
      expText->setName("expText");
      row->addChild(expText);
    }
    auto timeText = text(200, 130, 96, hmsText(est.left()), 0x1E7A1E);
    timeText->setName("timeText");
    row->addChild(timeText);
    // One running row is enough to arm the re-ask. A reply without a running row leaves it off,
    // which keeps finished rows from causing request after request.
    if (est.running()) reAsk_ = options_.reAsk;
    listLayer->addChild(row);
    rows.push_back(row);
    // Pushed even when null (pages without experience), so that index i means the same row in all
    // four arrays; onChange tests it before use.
    expTexts.push_back(expText);
    timeTexts.push_back(timeText);
    estimates.push_back(est);
  }
}

void DiscipleListView::onChange() {
  if (destroyed_) return;
  // take restarts the count, so it is called once for all rows: after a gap of 5 s each running
  // row loses 5. It is called with no rows too, so a long wait for the reply is not charged to the
  // new rows.
  const std::int64_t elapsed = _activeTime.take();
  bool reached = false;
  for (std::size_t i = 0; i < estimates.size(); ++i) {
    auto& est = estimates[i];
    if (!est.running()) continue;
    // step must stay on the left of `||`; on the right it would be skipped for the rows after the
    // first one that reached its end.
    reached = est.step(elapsed) || reached;
    timeTexts[i]->setText(hmsText(est.left()));
    // The experience text changes only when the seconds left divide by 5, as at 20 or 15; a late
    // tick from 16 to 14 passes over one refresh.
    if (expTexts[i] && est.left() % 5 == 0) expTexts[i]->setText(est.expText());
  }
  if (reached && reAsk_) {
    // Disarmed first, so one request goes out however many rows have ended; the next reply decides
    // whether to arm it again.
    reAsk_ = false;
    askList();
  }
}

void DiscipleListView::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  const auto* touch = te ? te->getTouch(listLayer.get(), platform::TouchPhase::Ended) : nullptr;
  if (!touch || !touch->target || destroyed_) return;
  // The row is the ancestor of the touched object; what was touched inside it decides.
  const platform::DisplayObject* button = nullptr;
  bool onHead = false;
  // The climb notes the innermost button and whether a head box was crossed. At the row the head
  // wins over a button, and a touch on neither does nothing.
  for (const platform::DisplayObject* o = touch->target; o; o = o->parent()) {
    if (const auto* row = dynamic_cast<const HeroListBox*>(o)) {
      // Holds the view until the handler ends, in case the module entered or onRowButton releases
      // it.
      auto keep = shared();
      if (onHead) {
        _enterModName = core::ModuleName::OTHER;
        core::ModuleManager::enterModule(_enterModName, Value::object({{"id", row->_heroData["user_id"]}}));
        return;
      }
      if (!button) return;
      std::string sname;
      if (const auto* b = dynamic_cast<const ButtomItem*>(button)) sname = b->sname;
      // Its button may not carry a name: the row knows it as its main button.
      if (sname.empty() && button != row->_choseBtn.get()) return;
      _userId = row->_heroData["user_id"].toText();
      onRowButton(*row, sname);
      return;
    }
    if (dynamic_cast<const TeamHeadBox*>(o)) onHead = true;
    if (!button && dynamic_cast<const ButtomItem*>(o)) button = o;
  }
}

void DiscipleListView::childModClose(const platform::Args&) { closeOther(); }

void DiscipleListView::closeOther() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  // Cleared before the module is destroyed, so an OTHER_CLOSE raised by that finds no name and
  // stops at the test above.
  _enterModName.clear();
  if (auto m = core::ModuleManager::getModule(name, false)) m->destroy();
}

void DiscipleListView::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The page's own cleanup runs while the rows and listeners still exist.
  teardown();
  core::TimerManager::getInstance().removeFunction(platform::Callback<>(this, &DiscipleListView::onChange));
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &DiscipleListView::onAdded));
  listLayer->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &DiscipleListView::onTouch));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_LEARN_INFO,
                                       core::MsgFunc(this, &DiscipleListView::learnInfoBack));
  core::MessageManager::removeListener(ModuleMsgEvent::OTHER_CLOSE,
                                       core::MsgFunc(this, &DiscipleListView::childModClose));
  closeOther();
  rows.clear();
  View::destroy();
}

}  // namespace modules::common
