/*
 * Lets the player pick one of the portraits and a name, then asks the server to create the role.
 * Touches on the stage change selected_, and layoutSelection moves the highlight to match. enter
 * locks the screen and waits; the wait ends in regBack, onTimeout or destroy, each of which goes
 * through endWait. A successful reply leads on to login and the home screen, while an error or a
 * timeout gives the screen back for another try.
 */
#include "modules/roleReg/RoleRegUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "com/SDKGroup.h"
#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/BinarySocketNet.h"
#include "core/net/GameNet.h"
#include "modules/start/logic/LoginLogic.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Random.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace modules::roleReg {

using core::MessageManager;
using core::MsgFunc;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {
const char* const REPLY = "02002";

// Halves go up: 1.5 becomes 2 and 1.4 becomes 1.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

platform::ImagePtr picture(const platform::TexturePtr& t, double x, double y, bool touchable) {
  auto img = std::make_shared<platform::Image>(t);
  img->setPosition(x, y);
  img->setTouchable(touchable);
  return img;
}

std::string lowerDevice() {
  std::string s = platform::device::Device::osVersion();
  // The character is taken as unsigned because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

RoleRegUI::RoleRegUI(std::string passport, Textures textures)
    : passport_(std::move(passport)), textures_(std::move(textures)) {
  timer_.addCompleteListener(platform::Callback<>(this, &RoleRegUI::onTimeout));
  // Rounding gives the outer roles half the share of the inner ones: 0.1 * 3 = 0.3 picks 0, 0.5 *
  // 3 = 1.5 picks 2. The choice must be made before build, whose last step lays out the selection.
  selected_ = std::clamp(roundHalfUp(platform::Random::instance().next() * 3), 0, 3);
  build();
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &RoleRegUI::onAdded));
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &RoleRegUI::onRemoved));
}

// Covers a screen released without destroy while a request is pending: the message manager must
// not keep a listener to a dead object.
RoleRegUI::~RoleRegUI() { MessageManager::removeListener(REPLY, MsgFunc(this, &RoleRegUI::regBack)); }

std::string RoleRegUI::randomName() {
  auto pick = [](const auto& table) {
    const double r = platform::Random::instance().next();
    // In a table of 10, r = 0.5 gives 4.5 and so index 5; the clamp holds the result on the last
    // entry. Both tables need at least one entry, or the upper bound would fall below the lower.
    const int i = std::clamp(roundHalfUp(r * (static_cast<double>(table.size()) - 1)), 0, int(table.size()) - 1);
    return std::string(table[static_cast<std::size_t>(i)]);
  };
  return pick(conf::GameConfig::REG_FRIST_NAMES) + pick(conf::GameConfig::REG_SECOND_NAMES);
}

// An empty result means there is no text for this error, and regBack then shows no toast.
std::string RoleRegUI::toastFor(const std::string& err) {
  if (err == "role_name_already_exists") return NAME_TAKEN;
  if (err == "bad_words") return BAD_WORDS;
  return "";
}

// Children are added from back to front: the veils cover the portraits, and the light and blood
// pictures lie over both. Those overlays ignore touches, so that a tap still has the portrait as
// its target, which onStageTouch depends on.
void RoleRegUI::build() {
  auto bg1 = picture(tex("bg_1"), 0, 0, false);
  addChild(bg1);
  addChild(picture(tex("bg_2"), 0, bg1->height(), false));
  // Black bars round the design space take touches and do nothing.
  auto barTop = std::make_shared<platform::Quad>(640, 20, 0x000000);
  auto barBottom = std::make_shared<platform::Quad>(640, 20, 0x000000);
  barBottom->setY(940);
  addChild(barTop);
  addChild(barBottom);
  auto title = picture(tex("title_1"), 0, 30, true);
  // The cast drops half pixels: a title 201 wide gives 219.5 and is placed at 219.
  title->setX(static_cast<int>((640 - title->width()) / 2));
  addChild(title);
  auto left = picture(tex("title_2"), 0, 30, true);
  left->setX(title->x() - left->width() - 10);
  addChild(left);
  auto right = picture(tex("title_2"), 0, 30, true);
  right->setScaleX(-1);
  // A mirrored picture extends to the left of its x, so its own width is added. With the title at
  // 220, 200 wide, and an ornament 50 wide, x is 480 and the picture covers 430 to 480.
  right->setX(title->x() + title->width() + 10 + right->width());
  addChild(right);

  double pw = 0;
  // Every portrait gets a cell as wide as the widest one, and a missing texture counts as 130. The
  // row of four cells and three gaps is then centred on the 640 wide space.
  for (int id : ROLES) pw = std::max(pw, tex("role_" + std::to_string(id)) ? tex("role_" + std::to_string(id))->width() : 130.0);
  const double total = 4 * pw + 3 * GAP;
  double x = (640 - total) / 2;
  for (int id : ROLES) {
    auto p = picture(tex("role_" + std::to_string(id)), x, ROW_Y, true);
    p->setName("role_" + std::to_string(id));
    addChild(p);
    portraits_.push_back(p);
    x += pw + GAP;
  }
  for (const auto& p : portraits_) {
    // At least 1 by 1, so a portrait without a size still yields a valid quad and veils_ keeps the
    // same indexes as portraits_.
    auto veil = std::make_shared<platform::Quad>(std::max(1.0, p->width()), std::max(1.0, p->height()), 0x000000);
    veil->setAlpha(0.7);
    veil->setTouchable(false);
    veil->setPosition(p->x(), p->y());
    addChild(veil);
    veils_.push_back(veil);
  }
  auto lightTex = tex("light");
  const double lw = lightTex ? lightTex->width() : 31, lh = lightTex ? lightTex->height() : 31;
  // The borders are 15 on each side, so a 31 pixel texture leaves a stretchable middle of 31 - 30
  // = 1. The lower limit of 1 keeps that middle from vanishing in smaller textures.
  light_ = std::make_shared<platform::NineSliceImage>(lightTex, platform::Rectangle{15, 15, std::max(1.0, lw - 30), std::max(1.0, lh - 30)});
  light_->setSize(142, 700);
  light_->setTouchable(false);
  addChild(light_);
  blood_ = picture(tex("blood"), 0, 0, false);
  addChild(blood_);

  addChild(picture(tex("nameTitle"), 110, 770, false));
  addChild(picture(tex("nameBox"), 200, 760, false));
  input_ = std::make_shared<common::GameInput>(210, 766, 230, 30, randomName(), "left");
  addChild(input_);
  randBtn_ = std::make_shared<common::ButtomItem>(tex("randNameBtn"), true, 500, 780);
  randBtn_->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &RoleRegUI::onRand));
  addChild(randBtn_);
  okBtn_ = std::make_shared<common::ButtomItem>(tex("okBtn"), true, 320, 870);
  okBtn_->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &RoleRegUI::onOk));
  addChild(okBtn_);
  // This comes last because it uses the portraits, veils, light and blood picture made above.
  layoutSelection();
}

void RoleRegUI::select(int index) {
  // Going past either end stays on the end role: 4 becomes 3 and -1 becomes 0. portraits_ is
  // indexed with this value, so ROLES must supply four entries.
  selected_ = std::clamp(index, 0, 3);
  layoutSelection();
}

void RoleRegUI::layoutSelection() {
  const auto& p = portraits_[static_cast<std::size_t>(selected_)];
  // The light is 142 wide, as set in build, and is centred on the portrait: for one 130 wide it
  // starts 6 pixels to the left.
  light_->setPosition(p->x() + (p->width() - 142) / 2, p->y());
  blood_->setPosition(light_->x(), light_->y() + 300);
  for (std::size_t i = 0; i < veils_.size(); ++i) veils_[i]->setVisible(static_cast<int>(i) != selected_);
}

std::string RoleRegUI::name() const { return input_->text(); }

void RoleRegUI::onAdded(platform::Event&) {
  // The stage is remembered so that the listener can be taken off the same object later; a
  // repeated added event does not register it twice.
  if (stage_) return;
  stage_ = stage();
  if (stage_) stage_->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &RoleRegUI::onStageTouch));
}

void RoleRegUI::onRemoved(platform::Event&) { detachStage(); }

void RoleRegUI::detachStage() {
  if (stage_) stage_->removeEventListener(TouchEvent::TOUCH, platform::EventListener(this, &RoleRegUI::onStageTouch));
  // Cleared so that a second call, such as destroy after the removal event, does nothing, and so
  // that onAdded can attach again.
  stage_ = nullptr;
}

void RoleRegUI::onStageTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !stage_) return;
  if (const auto* t = te->getTouch(stage_, TouchPhase::Began)) {
    downX_ = t->globalX;
    down_ = true;
  }
  if (const auto* t = te->getTouch(stage_, TouchPhase::Ended)) {
    // A release counts only if its press was seen here as well.
    if (!down_) return;
    down_ = false;
    // A touch begun on a portrait selects it first, wherever the finger is lifted.
    for (std::size_t i = 0; i < portraits_.size(); ++i)
      if (t->target == portraits_[i].get()) select(static_cast<int>(i));
    const double dx = t->globalX - downX_;
    // Both rules can apply to one gesture: a press on portrait 1 dragged right by more than SWIPE
    // selects 1 and then moves to 2. A drag to the left lowers the index.
    if (std::abs(dx) > SWIPE) select(selected_ + (dx > 0 ? 1 : -1));
  }
}

void RoleRegUI::onRand(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  // Acts on the press, not the release, and replaces whatever the player had typed.
  if (te && te->getTouch(randBtn_.get(), TouchPhase::Began)) input_->setText(randomName());
}

void RoleRegUI::onOk(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (te && te->getTouch(okBtn_.get(), TouchPhase::Began)) enter();
}

void RoleRegUI::enter() {
  // One request at a time: a second press while waiting is ignored.
  if (waiting_) return;
  const Value request = Value::object({{"mod", 2},
                                       {"act", 2},
                                       {"passport", passport_},
                                       {"role", selectedRole()},
                                       {"user_name", name()},
                                       {"device", lowerDevice()}});
  // One frame holds at most MAX_BODY bytes: a longer name is not sent rather than cut.
  if (platform::json::stringify(request).size() > core::net::BinarySocketNet::MAX_BODY) {
    JH_TRACE("rolereg", "name too long for one frame; not sent");
    return;
  }
  waiting_ = true;
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  setTouchable(false);
  // The listener and the timer are set up before the message goes out, so even an immediate reply
  // finds regBack registered and a time limit running.
  MessageManager::addListener(REPLY, MsgFunc(this, &RoleRegUI::regBack));
  timer_.reset();
  timer_.start();
  core::net::GameNet::getinstance().sendMsg(request);
}

// Undoes what enter set up for the reply, but leaves the loading bar and the touch lock to the
// caller, since each outcome treats them differently.
void RoleRegUI::endWait() {
  MessageManager::removeListener(REPLY, MsgFunc(this, &RoleRegUI::regBack));
  timer_.reset();
  waiting_ = false;
}

void RoleRegUI::onTimeout() {
  JH_TRACE("rolereg", "no answer to the role request in time");
  // With the listener gone, a reply that comes after the time limit is no longer handled here. The
  // player can press the button again.
  endWait();
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->hide();
  setTouchable(true);
}

void RoleRegUI::regBack(const platform::Args& a) {
  endWait();
  const Value reply = a.empty() ? Value() : a[0];
  // The result may sit under "data" or directly in the reply; both forms are accepted. The error
  // text is read from the outer reply.
  const Value body = reply["data"].isObject() ? reply["data"] : reply;
  if (body["sucess"].truthy()) {
    // The loading bar stays until home has loaded.
    start::logic::LoginLogic::getInstance().login(passport_, core::Global::authKey, [] {
      com::SDKGroup::Init();
      core::ModuleManager::switchModule(core::ModuleName::HOME);
      core::ModuleManager::enterModule(core::ModuleName::BOTTOMMENU);
    });
    return;
  }
  if (!reply["err"].isNullish()) {
    if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->hide();
    // The toast box is made at the first error and reused for later ones.
    if (!msgBox_) {
      msgBox_ = common::PublicMsgBox::create();
      msgBox_->setY(300);
      addChild(msgBox_);
    }
    const std::string toast = toastFor(reply["err"].toText());
    if (!toast.empty()) msgBox_->addMsg(toast);
  }
  setTouchable(true);
}

void RoleRegUI::destroy() {
  // Ending the wait first keeps a late reply or the timer from calling into a screen that is being
  // taken down.
  endWait();
  detachStage();
  if (msgBox_) {
    // The game-wide toast box still names this one until the HUD makes its own.
    if (common::PublicMsgBox::mySp.lock() == msgBox_) common::PublicMsgBox::mySp.reset();
    msgBox_->removeFromParent(true);
    msgBox_.reset();
  }
  View::destroy();
}

}  // namespace modules::roleReg
