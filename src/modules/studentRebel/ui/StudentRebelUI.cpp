/*
 * Shows the master, the time left and the three bonuses, and sends the player's choices to the
 * server. The constructor builds the page from the identity record and starts the one-second tick
 * if time remains. onAdded asks for the state, onData writes it into the texts, and a bonus reply
 * leads back to ask. tick counts need_time down inside master_, asks again at intervals, and
 * reports to the host when it reaches 0.
 */
#include "modules/studentRebel/ui/StudentRebelUI.h"

#include <string>

#include "core/TimerManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/HmsText.h"
#include "modules/common/PlayerBrief.h"
#include "modules/common/SectNet.h"
#include "modules/common/WidgetTextures.h"
#include "modules/student/Student.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::studentRebel {

using events::ModuleMsgEvent;
using platform::Value;

namespace {

// Looks in the disciple host's asset manager, so the host must have its pictures loaded before
// this page is built.
platform::TexturePtr hostTexture(const std::string& name) {
  return common::textureFrom(&student::Student::assetManager(), name);
}

common::GameTextPtr text(double w, double x, double y, const std::string& s, const std::string& align = "center") {
  auto t = std::make_shared<common::GameText>(w, 30, s, x, y, false, align, 22, false, 0xF2E6C8);
  t->setTouchable(false);
  return t;
}

// The order is shared with proBtns, proTexts and costTexts, and onTouch sends the index plus one
// as the type: hp is 1, attk 2, agile 3. Reordering one without the others would show a bonus
// under the wrong button.
constexpr const char* kBonus[] = {"hp", "attk", "agile"};

}  // namespace

StudentRebelUI::StudentRebelUI(Value identity) : identity_(std::move(identity)) {
  setName("studentRebelUI");
  auto bg = std::make_shared<platform::Image>(hostTexture("bg_studentRebel"));
  bg->setName("bg_studentRebel");
  bg->setY(PAGE_Y);
  addChild(bg);
  const Value list = identity_.isObject() ? identity_["list"] : Value();
  if (list.isArray() && list.size() > 0 && list[0].isObject()) master_ = list[0];
  else JH_TRACE("student", "rebellion without a master entry");
  // Without a master the head and name are left out and stay null, but everything below is still
  // built, so onData, onTouch and destroy can use those members without null tests.
  if (master_.isObject()) {
    common::PlayerBrief::forRow(master_, "hero_ico");
    head = std::make_shared<common::TeamHeadBox>(master_, 8);
    head->setName("head");
    head->setPosition(275, PAGE_Y + 40);
    addChild(head);
    nameText = text(200, 220, PAGE_Y + 140, master_["user_name"].toText());
    nameText->setName("masterName");
    addChild(nameText);
    addChild(text(200, 220, PAGE_Y + 170, "师傅"));
  }
  angerText = text(300, 170, PAGE_Y + 210, "");
  angerText->setName("anger");
  addChild(angerText);
  timeText = text(400, 120, PAGE_Y + 240, "");
  timeText->setName("countdown");
  addChild(timeText);
  for (int i = 0; i < 3; ++i) {
    // The three columns are centred on 120, 320 and 520. The texts are 180 wide and start 90 to
    // the left of that: the first spans 30 to 210, which leaves 20 between neighbours.
    const double cx = 120 + 200 * i;
    const std::string name = "pro" + std::to_string(i + 1);
    proBtns[i] = std::make_shared<common::ButtomItem>(hostTexture(name), true, cx, PAGE_Y + 320);
    proBtns[i]->sname = name;
    proBtns[i]->setName(name);
    proBtns[i]->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentRebelUI::onTouch));
    addChild(proBtns[i]);
    proTexts[i] = text(180, cx - 90, PAGE_Y + 350, "");
    addChild(proTexts[i]);
    costTexts[i] = text(180, cx - 90, PAGE_Y + 380, "");
    addChild(costTexts[i]);
  }
  rebelBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, 320, PAGE_Y + 460, "叛师");
  rebelBtn->sname = "rebelBtn";
  rebelBtn->setName("rebelBtn");
  rebelBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentRebelUI::onTouch));
  addChild(rebelBtn);
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_REBEL_DATA, core::MsgFunc(this, &StudentRebelUI::onData));
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_REBEL_ADD_PRO,
                                    core::MsgFunc(this, &StudentRebelUI::onAdded87));
  core::MessageManager::addListener(ModuleMsgEvent::FIGHT_RESULT, core::MsgFunc(this, &StudentRebelUI::onFightResult));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentRebelUI::onAdded));
  // A bond already over shows nothing and never asks.
  if (master_.isObject() && master_["need_time"].toNumber() > 0) {
    // The clock restarts just before the timer is added, so the first tick subtracts only the time
    // since this moment.
    elapsed_.reset();
    core::TimerManager::getInstance().addFunction(platform::Callback<>(this, &StudentRebelUI::tick), 1000);
    timerOn_ = true;
  }
}

// asked_ limits this to the first arrival on stage, since the module's hide and show can bring the
// view back. Later requests come from tick and from bonus replies.
void StudentRebelUI::onAdded(platform::Event&) {
  if (asked_ || destroyed_) return;
  asked_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentRebelUI::onAdded));
  ask();
}

void StudentRebelUI::ask() { common::sendRequest(Value::object({{"mod", 6}, {"act", 86}})); }

void StudentRebelUI::onData(const platform::Args& a) {
  const Value d = a.empty() ? Value() : a[0]["data"];
  // A reply without a record leaves the last texts standing rather than blanking them.
  if (!d.isObject()) {
    JH_TRACE("student", "rebellion state without a record");
    return;
  }
  angerText->setText(d["anger"].toText());
  for (int i = 0; i < 3; ++i) {
    proTexts[i]->setText(d[kBonus[i]].toText() + "%");
    costTexts[i]->setText("40怒气");
  }
}

// Whatever the bonus reply says (a refusal included), the state is read again.
void StudentRebelUI::onAdded87(const platform::Args&) {
  if (!destroyed_) ask();
}

// Only a truthy first argument leads to a request; otherwise the page stays as it is, with its
// countdown running.
void StudentRebelUI::onFightResult(const platform::Args& a) {
  if (destroyed_ || a.empty() || !a[0].truthy()) return;
  common::sendRequest(Value::object({{"mod", 6}, {"act", 70}}));
}

void StudentRebelUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  for (int i = 0; i < 3; ++i)
    if (te->getTouch(proBtns[i].get(), platform::TouchPhase::Ended))
      return common::sendRequest(Value::object({{"mod", 6}, {"act", 87}, {"type", i + 1}}));
  // The host obtained the battle module with the identity, so it already listens.
  if (te->getTouch(rebelBtn.get(), platform::TouchPhase::Ended))
    common::sendRequest(Value::object({{"mod", 4}, {"act", 20}}));
}

// Subtracts the seconds that really passed instead of assuming one per call, and writes the rest
// back as the start for the next tick. With need_time 601 and one second gone, 600 is stored and
// shown, and since 600 % 600 is 0 the state is asked again; the next tick gives 599 and asks
// nothing. A late tick that overshoots is held at 0.
void StudentRebelUI::tick() {
  if (destroyed_ || !master_.isObject()) return;
  std::int64_t left = static_cast<std::int64_t>(master_["need_time"].toNumber()) - elapsed_.take();
  if (left < 0) left = 0;
  master_.set("need_time", static_cast<double>(left));
  timeText->setText("剩余时间: " + common::hmsText(left));
  if (left == 0) {
    // Stopped before the dispatch, so the end is reported once, and no tick can follow if a
    // listener destroys the page meanwhile.
    stopTimer();
    auto keep = shared();  // the host answers by replacing this page
    core::MessageManager::dispatch(ModuleMsgEvent::STUDENT_NEED_REFRESH);
    return;
  }
  if (left % 600 == 0) ask();
}

// Called by tick at 0 and again by destroy; timerOn_ makes the second call harmless. It also
// covers a page whose bond was already over and which never added the timer.
void StudentRebelUI::stopTimer() {
  if (!timerOn_) return;
  timerOn_ = false;
  core::TimerManager::getInstance().removeFunction(platform::Callback<>(this, &StudentRebelUI::tick));
}

void StudentRebelUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The timer and the message listeners hold callbacks into this object, so they are removed
  // before the view itself is torn down.
  stopTimer();
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_REBEL_DATA, core::MsgFunc(this, &StudentRebelUI::onData));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_REBEL_ADD_PRO,
                                       core::MsgFunc(this, &StudentRebelUI::onAdded87));
  core::MessageManager::removeListener(ModuleMsgEvent::FIGHT_RESULT,
                                       core::MsgFunc(this, &StudentRebelUI::onFightResult));
  for (auto& b : proBtns)
    b->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentRebelUI::onTouch));
  rebelBtn->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentRebelUI::onTouch));
  View::destroy();
}

}  // namespace modules::studentRebel
