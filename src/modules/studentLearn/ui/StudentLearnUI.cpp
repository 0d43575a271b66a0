/*
 * Shows who the player studies with and runs a local countdown of the study between server
 * replies. The frame and head are drawn once from the identity, while the study layer is redrawn
 * from each valid state reply. Request 73 fetches that state: it is sent on reaching the stage,
 * after a begin or end reply, and when the countdown runs out. A tap only sends a request, so the
 * button changes no sooner than the next state arrives. In between, onChange advances the estimate
 * once a second.
 */
#include "modules/studentLearn/ui/StudentLearnUI.h"

#include <string>

#include "core/TimerManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/CommonBg.h"
#include "modules/common/HmsText.h"
#include "modules/common/PlayerBrief.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::studentLearn {

using events::ModuleMsgEvent;
using platform::Value;

namespace {

// The panel is centred, (640 - 550) / 2 = 45 from the left. The strip starts 337 - 120 - 30 = 187
// below the panel's top, which leaves 30 under it.
constexpr double PANEL_W = 550, PANEL_H = 337, STRIP_W = 470, STRIP_H = 120;
constexpr double PANEL_X = (640 - PANEL_W) / 2, PANEL_Y = StudentLearnUI::PAGE_Y + 60;
constexpr double STRIP_Y = PANEL_Y + PANEL_H - STRIP_H - 30;
constexpr double HEAD_FRAME = 80;

// The box is 10 higher than the letters, and touches pass through it.
common::GameTextPtr text(double w, double x, double y, const std::string& s, const std::string& align,
                         int size = 22, std::uint32_t colour = 0x000000) {
  auto t = std::make_shared<common::GameText>(w, size + 10, s, x, y, false, align, size, false, colour);
  t->setTouchable(false);
  return t;
}

// The page uses three acts: 73 for the study state, 74 to begin and 75 to end.
void ask(int act) { common::sendRequest(Value::object({{"mod", 6}, {"act", act}})); }

}  // namespace

StudentLearnUI::StudentLearnUI(Value identity) : identity_(std::move(identity)) {
  setName("studentLearnUI");
  buildFrame();
  buildHead();
  studyLayer = std::make_shared<platform::Sprite>();
  studyLayer->setName("studyLayer");
  addChild(studyLayer);
  // The tick starts with the page, before any state is known; onChange has nothing to advance
  // until the first reply.
  core::TimerManager::getInstance().addFunction(platform::Callback<>(this, &StudentLearnUI::onChange), 1000);
  // The clock starts together with the tick, so the first step measures from here.
  _activeTime.reset();
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_GET_LEARN_DATA,
                                    core::MsgFunc(this, &StudentLearnUI::getLearnDataBack));
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_LEARN_SELF_BEGIN,
                                    core::MsgFunc(this, &StudentLearnUI::learnBeginBack));
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_LEARN_SELF_END,
                                    core::MsgFunc(this, &StudentLearnUI::learnEndBack));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentLearnUI::onAdded));
}

void StudentLearnUI::buildFrame() {
  auto bg = std::make_shared<common::CommonBg>(640, static_cast<int>(PAGE_H));
  bg->setName("CommonBg");
  bg->setY(PAGE_Y);
  // Cuts the background off at the page's height.
  bg->setClipRect(platform::Rectangle{0, 0, 640, PAGE_H});
  addChild(bg);
  auto panel = std::make_shared<platform::NineSliceImage>(common::CommonBg::greenScale9Bg());
  panel->setName("greenPanel");
  panel->setSize(PANEL_W, PANEL_H);
  panel->setPosition(PANEL_X, PANEL_Y);
  panel->setTouchable(false);
  addChild(panel);
  auto strip = std::make_shared<platform::Quad>(STRIP_W, STRIP_H, 0xE8DDB5);
  strip->setName("studyStrip");
  strip->setPosition((640 - STRIP_W) / 2, STRIP_Y);
  strip->setTouchable(false);
  addChild(strip);
  auto plate = common::sharedImage("nameBg1");
  plate->setName("nameBg1");
  plate->setPosition(PANEL_X + 20, PANEL_Y + 20);
  addChild(plate);
  // The 40 is the height of this text's box, letter size 30 plus 10, so the heading sits in the
  // middle of the plate.
  heading = text(plate->width(), plate->x(), plate->y() + (plate->height() - 40) / 2, "", "center", 30);
  heading->setName("heading");
  addChild(heading);
  auto frame = common::sharedImage("heroBoxBg");
  frame->setName("heroBoxBg");
  frame->setSize(HEAD_FRAME, HEAD_FRAME);
  frame->setPosition(320 - HEAD_FRAME / 2, PANEL_Y + 70);
  addChild(frame);
}

void StudentLearnUI::buildHead() {
  // Status 1 shows the player's own hero, status 2 the first entry of the list. With another
  // status, or an empty list, the record stays undefined and no head is drawn.
  const int status = identity_["user_status"].toInt();
  Value record;
  if (status == 1) {
    heading->setText("自学");
    record = data::DataManager::getMainHeroData();
    // The badge shows the role's camp, which the hero record does not carry.
    if (record.isObject()) record.set("faction", data::DataManager::getData("role_data")["faction"]);
  } else if (status == 2) {
    heading->setText("我的师傅");
    const Value list = identity_["list"];
    if (list.isArray() && !list.empty() && list.items()[0].isObject()) {
      record = list.items()[0];
      common::PlayerBrief::forRow(record, "hero_ico");
    } else {
      JH_TRACE("student", "disciple identity without a master");
    }
  }
  if (!record.isObject()) return;
  head = std::make_shared<common::TeamHeadBox>(record, 8);
  head->setName("head");
  // Centred on the frame by what it draws: its badges reach outside its own origin.
  const auto b = head->getBounds(head.get());
  // The bounds are in the head's own coordinates, so their offset is taken out before centring.
  // With b.x = -10 and a width of 100 the head goes to 280, and what it draws spans 270 to 370
  // around 320.
  head->setPosition(320 - b.x - b.width / 2, PANEL_Y + 70 + HEAD_FRAME / 2 - b.y - b.height / 2);
  addChild(head);
}

void StudentLearnUI::onAdded(platform::Event&) {
  // Adding the view to the stage again does not repeat the first request.
  if (asked_ || destroyed_) return;
  asked_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentLearnUI::onAdded));
  ask(73);
}

void StudentLearnUI::getLearnDataBack(const platform::Args& a) {
  const Value d = a.empty() ? Value() : a[0]["data"];
  if (!d.isObject()) {
    // A refusal: the last drawing stands.
    JH_TRACE("student", "study state without a record");
    return;
  }
  state_ = d;
  showSp();
}

void StudentLearnUI::learnBeginBack(const platform::Args& a) {
  // Only the cooling refusal stops here. Other replies, even an empty one, fetch the state again,
  // and that reply decides what is drawn.
  if (!a.empty() && a[0]["err"].toText() == "need_cool_time") {
    common::PublicMsgBox::send("冷却中，请休息一下");
    return;
  }
  ask(73);
}

void StudentLearnUI::learnEndBack(const platform::Args&) { ask(73); }

void StudentLearnUI::showSp() {
  // The listener is taken off while the button is still held; the next lines empty the layer and
  // drop it.
  if (button)
    button->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentLearnUI::onButton));
  // An end index of -1 means up to the last child, and true disposes of the children as well.
  studyLayer->removeChildren(0, -1, true);
  button.reset();
  estimate_ = common::ExpEstimate::read(state_, "learn_exp");
  const bool running = estimate_.running();
  // Remembers what was drawn, so that onChange can tell a study that has just run out from one
  // that never ran.
  _status = running ? RUNNING : IDLE;
  const int who = identity_["user_status"].toInt();
  std::string caption = "休息";
  // A running study offers a rest. An idle one offers lessons to a disciple, status 2, and
  // self-study otherwise.
  if (!running) caption = who == 2 ? "学艺" : "自学";
  button = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, 450, STRIP_Y + STRIP_H / 2,
                                                caption);
  // The name carries the state to onButton, which picks the request from it.
  button->sname = running ? "learnEndBtn" : "learnBeginBtn";
  button->setName(button->sname);
  button->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentLearnUI::onButton));
  // Anything else shows no study at all.
  if (who != 1 && who != 2) button->setVisible(false);
  studyLayer->addChild(button);
  studyLayer->addChild(text(60, 110, STRIP_Y + 20, "经验", "left"));
  // Experience is shown only for a running study; an idle one shows 0 whatever the state holds.
  expText = text(150, 170, STRIP_Y + 20, running ? state_["learn_exp"].toText() : "0", "left", 22, 0xE60012);
  expText->setName("expText");
  studyLayer->addChild(expText);
  // Stays empty until the next tick writes the time left.
  timeText = text(200, 50, STRIP_Y + 65, "", "center", 22, 0x1E7A1E);
  timeText->setName("timeText");
  studyLayer->addChild(timeText);
  if (who != 1 && who != 2) studyLayer->setVisible(false);
}

void StudentLearnUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // A touch is reported in several phases; only its end on the button counts, so one tap sends one
  // request.
  if (!button || !te || !te->getTouch(button.get(), platform::TouchPhase::Ended)) return;
  ask(button->sname == "learnEndBtn" ? 75 : 74);
}

void StudentLearnUI::onChange() {
  if (destroyed_) return;
  // Taken on every tick, also with no study running, so that idle time does not pile up and count
  // against a later one.
  const std::int64_t elapsed = _activeTime.take();
  // A state object means showSp has run, so both texts exist here.
  if (state_.isObject() && estimate_.running()) {
    estimate_.step(elapsed);
    state_.set("need_time", static_cast<double>(estimate_.left()));
    state_.set("learn_exp", estimate_.exp());
    timeText->setText(common::hmsText(estimate_.left()));
    // The time changes on each tick, the experience only when the time left divides by 5. With 12
    // or 11 left it stays, at 10 it is rewritten, and so it is at 0.
    if (estimate_.left() % 5 == 0) expText->setText(estimate_.expText());
  } else if (_status == RUNNING) {
    // Set before asking, so the end of a study sends one request and not another on every tick
    // until the reply comes.
    _status = IDLE;
    ask(73);
  }
}

void StudentLearnUI::destroy() {
  if (destroyed_) return;
  // Set first: a tick that still arrives finds it and does nothing.
  destroyed_ = true;
  core::TimerManager::getInstance().removeFunction(platform::Callback<>(this, &StudentLearnUI::onChange));
  // Still registered if the page never reached the stage; otherwise onAdded has removed it
  // already.
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentLearnUI::onAdded));
  // There is no button before the first valid state reply.
  if (button)
    button->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentLearnUI::onButton));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_GET_LEARN_DATA,
                                       core::MsgFunc(this, &StudentLearnUI::getLearnDataBack));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_LEARN_SELF_BEGIN,
                                       core::MsgFunc(this, &StudentLearnUI::learnBeginBack));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_LEARN_SELF_END,
                                       core::MsgFunc(this, &StudentLearnUI::learnEndBack));
  View::destroy();
}

}  // namespace modules::studentLearn
