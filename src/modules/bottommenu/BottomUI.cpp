/*
 * Builds the bottom HUD and ties three sources of change to it: touches, dispatched messages and a
 * one-second timer. Messages refresh the cached role record, which feeds the gauge, the countdown
 * and the hint, while taps end in a module switch or a server request. build() must run before the
 * other handlers have parts to work on, and destroy() undoes its listeners and timer. The chat
 * panel's style (1 open, 0 folded) decides which strip parts are on the view and how tall the
 * cover is. Pieces added later go in beneath the cover's container, so a locked HUD stays dimmed
 * as a whole.
 */
#include "modules/bottommenu/BottomUI.h"

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/TimerManager.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/RoundLight.h"
#include "modules/common/guide/GuideArrow.h"
#include "modules/guide/GuideSteps.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::bottommenu {

using core::MessageManager;
using core::MsgFunc;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

// Gives a null Value for a message without a payload, so handlers need no length check of their
// own.
Value first(const platform::Args& a) { return a.empty() ? Value() : a[0]; }

core::net::BinarySocketNet* link() { return core::net::GameNet::myLink(); }

// Without a socket the request is dropped silently: nothing is queued or retried here.
void send(const Value& request) {
  if (auto* s = link()) s->sendMsg(request);
}

// A module the manager does not return counts as not shown.
bool moduleShown(const std::string& name) {
  auto m = core::ModuleManager::getModule(name, false);
  return m && m->isShow();
}

common::GameTextPtr outlineText(double w, double h, double x, double y, const std::string& align, int size) {
  return std::make_shared<common::GameText>(w, h, "", x, y, false, align, size, false, 0xFFFFFF, false,
                                            common::kit::OUTLINE);
}

}  // namespace

// The pushes get a function that reads payMark_ at each call, not its value now, so inPay() and
// outPay() take effect without attaching again.
BottomUI::BottomUI() : tickCb_(this, &BottomUI::onTick) {
  setName("bottomUI");
  pushes_ = std::make_unique<SyncPushes>([this] { return payMark_; });
  showcase_ = std::make_unique<home::ShowcaseRouter>();
}

// Covers a view released without destroy(): the callbacks registered in listen() carry this
// pointer and must not outlive it.
BottomUI::~BottomUI() { listen(false); }

// Inserts the object at the cover container's own index, which pushes the container one place up
// and leaves the object right under it. An object already on the view keeps its place. Before
// build() has made the container, the object simply goes on top.
void BottomUI::addBelowCover(const platform::DisplayObjectPtr& o) {
  if (o->parent() == this) return;
  const int at = coverBox_ ? getChildIndex(coverBox_.get()) : -1;
  if (at >= 0) addChildAt(o, at);
  else addChild(o);
}

void BottomUI::readRole() { role_ = data::DataManager::getData(events::DataEvent::ROLE_DATA); }

// Adding and removing run through the same list, so a message added here is also removed on
// teardown. Keep new listeners in this list for that reason.
void BottomUI::listen(bool on) {
  using Fn = void (*)(std::string_view, const MsgFunc&);
  // Neither lambda captures anything, so both convert to the plain function pointer type Fn.
  Fn op = on ? [](std::string_view k, const MsgFunc& f) { MessageManager::addListener(k, f); }
             : [](std::string_view k, const MsgFunc& f) { MessageManager::removeListener(k, f); };
  op(ModuleMsgEvent::BAG_NEW_ITEM, MsgFunc(this, &BottomUI::onBagNewItem));
  // The lambda is created afresh on each call, so this object and the tag "chat" are what stay the
  // same between adding and removing. Keep the tag equal in both calls.
  op(core::net::NetRecvEvent::GET_PUBLIC_CHAT_MESSAGE, MsgFunc::bound(this, "chat", [this](const platform::Args& a) { onChatLine(a); }));
  op(core::net::NetRecvEvent::GET_SYSTEM_CHAT_MESSAGE, MsgFunc::bound(this, "chat", [this](const platform::Args& a) { onChatLine(a); }));
  op(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &BottomUI::onRoleChange));
  op(ModuleMsgEvent::VIT_BACK, MsgFunc(this, &BottomUI::onVitBack));
  op("other_close", MsgFunc(this, &BottomUI::onOtherClose));
  op(common::NavButtomGroup::BACK_TO_HOME, MsgFunc(this, &BottomUI::onBackToHome));
  op(ModuleMsgEvent::GUIDE_REQUEST_FIGHT_BTN, MsgFunc(this, &BottomUI::onGuideAsk));
  if (on) {
    pushes_->attach();
    showcase_->attach();
  } else {
    pushes_->detach();
    showcase_->detach();
  }
}

// Works once until destroy() clears built_. The order of the steps matters: the gauge needs the
// role record, and children added later are drawn over earlier ones.
void BottomUI::build() {
  if (built_) return;
  built_ = true;
  // 1. The role record and the listeners.
  readRole();
  listen(true);
  // 2. The bar.
  // The background takes no touches: a tap beside the controls reaches the screen under it.
  auto strip = common::kit::image("msgBg");
  // Screen positions become view positions by subtracting VIEW_Y: the strip lands at 870 - 817 =
  // 53, the bar at 900 - 817 = 83.
  strip->setPosition(0, STRIP_TOP - VIEW_Y);
  strip->setTouchable(false);
  addChild(strip);
  auto left = common::kit::image("bottomBg");
  left->setPosition(0, BAR_TOP - VIEW_Y);
  left->setTouchable(false);
  addChild(left);
  auto right = common::kit::image("bottomBg");
  // The right half is the same picture mirrored. With a negative scale it extends leftwards from x
  // = 640.
  right->setScaleX(-1);
  right->setPosition(640, BAR_TOP - VIEW_Y);
  right->setTouchable(false);
  addChild(right);
  auto button = [this](const char* tex, const char* sname, double x) {
    auto b = std::make_shared<common::ButtomItem>(common::kit::texture(tex), true, x, BAR_MID - VIEW_Y);
    b->sname = sname;
    addChild(b);
    return b;
  };
  homeBtn = button("bottomHome", "Home", 64);
  bagBtn = button("bottomBag", "Bag", 576);
  heroBtn = button("bottomRole", "Hero", 186);
  equipBtn = button("bottomEquip", "Equip", 454);

  fightGroup = std::make_shared<platform::Sprite>();
  fightGroup->setName("fightGroup");
  // Everything in the group is centred on its touch quad's centre.
  constexpr double cx = FIGHT_X + FIGHT_W / 2, cy = FIGHT_Y + FIGHT_H / 2;
  // Takes the vertical offset from the centre, which is (285 + 35, 30 + 45) = (320, 75). An image
  // 100 wide and 60 high with offset 10 is placed at (270, 55).
  auto centred = [cx, cy](const platform::ImagePtr& img, double y) {
    img->setPosition(cx - img->quadWidth() / 2, cy + y - img->quadHeight() / 2);
    return img;
  };
  fightGroup->addChild(centred(common::kit::image("bg2"), 0));
  gaugeClip = std::make_shared<platform::Sprite>();
  gaugeClip->setTouchable(false);
  // The clip's origin is the group's centre, so the gauge inside it runs from -h/2 to h/2, the
  // coordinates layoutGauge() uses.
  gaugeClip->setPosition(cx, cy);
  gauge = common::kit::image("bg3");
  gaugeClip->addChild(gauge);
  fightGroup->addChild(gaugeClip);
  auto face = centred(common::kit::image("bg1"), 0);
  fightGroup->addChild(face);
  // An invisible quad gives the tap area a fixed size, whatever the artwork measures. The pieces
  // added to the group after it are made untouchable; otherwise they would take the tap and
  // onTouch() would not find it on this quad.
  fightArea = std::make_shared<platform::Quad>(FIGHT_W, FIGHT_H);
  fightArea->setAlpha(0);
  fightArea->setPosition(FIGHT_X, FIGHT_Y);
  fightGroup->addChild(fightArea);
  auto label = centred(common::kit::image("fightText"), 10);
  label->setTouchable(false);
  fightGroup->addChild(label);
  // Puts the line's middle 30 above the top edge of the face: for a face 100 high the offset is
  // -50 - 30 = -80.
  auto rule = centred(common::kit::image("midLine"), -face->quadHeight() / 2 - 30);
  rule->setTouchable(false);
  fightGroup->addChild(rule);
  // The two numbers meet at x = 320: this box spans 260 to 320 and is right-aligned, the next
  // starts at 320 and is left-aligned.
  vitText = outlineText(60, 30, cx - 60, cy - 38, "right", 26);
  maxVitText = outlineText(60, 26, cx + 20 - 20, cy - 34, "left", 22);
  timeText = outlineText(100, 30, cx - 50, cy + 10 + 30 - 12, "center", 25);
  // curr_vit right-aligned and the countdown centred, on their boxes.
  vitText->keepBox();
  timeText->keepBox();
  for (auto& t : {vitText, maxVitText, timeText}) {
    t->setTouchable(false);
    fightGroup->addChild(t);
  }
  addChild(fightGroup);
  // Has to wait until here, because it writes to the gauge, its clip and both stamina texts.
  layoutGauge();

  constexpr double stripMid = STRIP_TOP + STRIP_H / 2 - VIEW_Y;
  chatBtn = std::make_shared<common::ButtomItem>(common::kit::texture("chatBtn1"), true, 30, stripMid);
  chatBtn->sname = "Chat";
  addChild(chatBtn);
  _chatArea = std::make_shared<chat::ChatArea>();
  _chatArea->setY(STRIP_TOP - chat::ChatArea::HEIGHT - VIEW_Y);
  _chatArea->addEventListener(chat::ChatArea::FD_CHANGE, platform::EventListener(this, &BottomUI::onFdChange));
  _chatArea->addEventListener(chat::ChatArea::USER_CLICK, platform::EventListener(this, &BottomUI::onUserClick));
  _chatArea->addEventListener(chat::ChatArea::CLOSE, platform::EventListener(this, &BottomUI::onChatClose));
  addChild(_chatArea);
  chatInput = std::make_shared<chat::ChatInput>(60, STRIP_TOP - VIEW_Y);
  addChild(chatInput);
  sendBtn = std::make_shared<common::ButtomItem>(common::kit::texture("sendBtn"), true, 590, stripMid);
  sendBtn->sname = "sendMsg";
  addChild(sendBtn);
  ticker = std::make_shared<chat::OneMessageArea>();
  ticker->setPosition(70, STRIP_TOP - VIEW_Y);
  addChild(ticker);

  // The badge is only prepared here. onBagNewItem() puts it on the view when new items arrive and
  // takes it off at a count of 0.
  badge = std::make_shared<platform::Sprite>();
  auto badgeBg = common::kit::image("numBg");
  badge->addChild(badgeBg);
  badgeText = std::make_shared<common::GameText>(std::max(24.0, badgeBg->quadWidth()), 24, "", 0, 0, false, "center", 18);
  // The count is drawn in the middle of the plate, whatever its digits.
  badgeText->keepBox();
  badge->addChild(badgeText);
  badge->setPosition(576 + 20, BAR_MID - 50 - VIEW_Y);
  badge->setTouchable(false);

  // 3. The game-wide toast box, above every layer.
  msgBox_ = common::PublicMsgBox::create();
  msgBox_->setY(300);
  // Without a navigation layer, or with one that has no parent, the box exists but is not
  // displayed.
  if (auto& nav = core::Layer3DManager::getInstance().NavLayer; nav && nav->parent()) nav->parent()->addChild(msgBox_);
  // 4. Folded chat.
  displayChatBox();
  // 5. Ask for the countdown and tick every second.
  send(Value::object({{"mod", 2}, {"act", 8}}));
  // Follows the request above, because start() counts that request as the latest ask and so holds
  // back an immediate repeat from onTick().
  countdown_.start();
  // The callback is a member so that destroy() can hand the same one to removeFunction().
  core::TimerManager::getInstance().addFunction(tickCb_, 1000);
  // 6. The equipment-making badge.
  common::PublicTimes::addSign(equipBtn, 0, equipBtn->pivotX() * 2 - 10, 0, true);
  // 7. The cover's container on top.
  coverBox_ = std::make_shared<platform::Sprite>();
  // Added last, since addBelowCover() takes this child's index as the place for whatever comes
  // later.
  addChild(coverBox_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BottomUI::onTouch));
  // Lifted above the first lesson's dim, the adventure group keeps its touch handling here.
  fightGroup->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BottomUI::onLiftedTouch));
}

// While the group is on the view, its touches bubble up to the view's own listener. The parent
// test keeps one tap from running onTouch() twice.
void BottomUI::onLiftedTouch(platform::Event& e) {
  if (fightGroup->parent() != this) onTouch(e);
}

void BottomUI::destroy() {
  if (!built_) {
    View::destroy();
    return;
  }
  built_ = false;
  // Messages and ticks are cut off first, so none reaches the chat parts or the gauge while they
  // are being torn down.
  listen(false);
  core::TimerManager::getInstance().removeFunction(tickCb_);
  closeDealBox();
  closeChild();
  if (_chatArea) _chatArea->distory();
  if (chatInput) chatInput->destroy();
  if (msgBox_) {
    msgBox_->removeFromParent(true);
    msgBox_.reset();
  }
  removelight();
  View::destroy();
}

// The gauge shows only its lower part, curr_vit / max_vit of its height.
void BottomUI::layoutGauge() {
  const auto maxVit = role_.get("max_vit").toInt64();
  const auto curr = role_.get("curr_vit").toInt64();
  // The texture is set before the size is read, because the position and the clip below are worked
  // out from the new quad.
  gauge->setTexture(common::kit::texture(role_.get("vit_type").toInt64() == 1 ? "bg3" : "bg4"), true);
  const double w = gauge->quadWidth(), h = gauge->quadHeight();
  gauge->setPosition(-w / 2, -h / 2);
  // A maximum of 0, as with no role record yet, gives an empty gauge instead of a division by
  // zero.
  double ratio = maxVit > 0 ? static_cast<double>(curr) / static_cast<double>(maxVit) : 0.0;
  // Stamina can exceed its maximum: 150 of 120 is 1.25 and is drawn as full, while the texts still
  // show the raw numbers.
  ratio = std::clamp(ratio, 0.0, 1.0);
  // With 30 of 120 and a gauge 80 high, the ratio is 0.25 and the clip starts at 40 - 20 = 20 with
  // height 20, the lowest quarter.
  gaugeClip->setClipRect(platform::Rectangle{-w / 2, h / 2 - h * ratio, w, h * ratio});
  vitText->setText(role_.get("curr_vit").toText());
  maxVitText->setText(role_.get("max_vit").toText());
}

// The message only signals a change; the record itself is read from the data store. If that is not
// an object, the previous record stays in use.
void BottomUI::onRoleChange(const platform::Args&) {
  const Value r = data::DataManager::getData(events::DataEvent::ROLE_DATA);
  if (!r.isObject()) return;
  role_ = r;
  // During payment only the texture follows the record; the fill and the two numbers keep their
  // last state.
  if (!payMark_) layoutGauge();
  else gauge->setTexture(common::kit::texture(role_.get("vit_type").toInt64() == 1 ? "bg3" : "bg4"), true);
  // At full stamina there is nothing left to wait for, so the remaining seconds are dropped.
  if (role_.get("curr_vit").toInt64() >= role_.get("max_vit").toInt64()) countdown_.setRemaining(0);
  updateHint();
}

void BottomUI::onVitBack(const platform::Args& a) { countdown_.setNeedTime(first(a)); }

void BottomUI::onTick() {
  const auto curr = role_.get("curr_vit").toInt64(), maxVit = role_.get("max_vit").toInt64();
  // Runs before the text is read, since the tick is what advances the countdown.
  if (countdown_.tick(curr, maxVit, link() != nullptr)) send(Value::object({{"mod", 2}, {"act", 8}}));
  timeText->setText(countdown_.text());
}

// Runs on role changes, not when a screen opens or closes. An existing ring ends the first branch
// early, so the hint is never built twice. It goes away once curr_ll falls below next_ll or Home
// is shown, but not during payment.
void BottomUI::updateHint() {
  const bool enough = role_.get("curr_ll").toInt64() >= role_.get("next_ll").toInt64();
  if (enough && !moduleShown(ModuleName::HOME)) {
    if (moduleShown("bodily.Bodily") || guide::Guide06::step != 0 || ring_ || payMark_) return;
    ring_ = std::make_shared<common::RoundLight>();
    // Its frames are 183 points: the corner 91.5 up and left of the centre it has always had.
    ring_->setPosition(homeBtn->x() - 87.5, homeBtn->y() - 87.5);
    ring_->setTouchable(false);
    tip_ = std::make_shared<common::guide::GuideArrow>("进入冲穴", "bottom");
    tip_->setPosition(homeBtn->x(), homeBtn->y() - 64);
    addBelowCover(ring_);
    addBelowCover(tip_);
  } else if (ring_ && !payMark_) {
    removelight();
  }
}

// Can be called with no hint on the view. Clearing ring_ is what allows updateHint() to build a
// new one.
void BottomUI::removelight() {
  if (ring_) ring_->removeFromParent(true);
  if (tip_) tip_->removeFromParent(true);
  ring_.reset();
  tip_.reset();
}

// Locks are not counted: a second lock() does nothing, and a single unlock() removes the cover
// however many calls came before.
void BottomUI::lock() {
  if (cover_) return;
  // From the top of what the view shows: the open panel, else the higher of the strip and the
  // adventure group, which rises above the strip.
  double top = STRIP_TOP - VIEW_Y;
  // A group lifted out by the tutorial is not part of this view, so it must not raise the cover's
  // top. Since y grows downwards, the smaller value is the higher edge.
  if (fightGroup && fightGroup->parent() == this) top = std::min(top, fightGroup->getBounds(this).y);
  if (_chatArea && _chatArea->style == 1) top = std::min(top, STRIP_TOP - chat::ChatArea::HEIGHT - VIEW_Y);
  // The cover runs from top to the screen's lower edge: for top = 53 it is 960 - 817 - 53 = 90
  // high, and the y below comes out as 960 - 90 - 817 = 53 again.
  cover_ = std::make_shared<platform::Quad>(640, 960 - VIEW_Y - top, 0x000000);
  cover_->setAlpha(0.7);
  cover_->setY(960 - cover_->quadHeight() - VIEW_Y);
  coverBox_->addChild(cover_);
}

void BottomUI::unlock() {
  if (!cover_) return;
  cover_->removeFromParent(true);
  cover_.reset();
}

void BottomUI::onBagNewItem(const platform::Args& a) {
  const auto n = first(a).toInt();
  // Zero means "seen" and resets the badge. Other values are added to the total, so messages with
  // 2 and then 3 show "5".
  if (n == 0) {
    newItems_ = 0;
    badge->removeFromParent();
    badgeText->setText("");
    return;
  }
  addBelowCover(badge);
  newItems_ += n;
  badgeText->setText(std::to_string(newItems_));
}

void BottomUI::closeChild() {
  if (_interModName.empty()) return;
  // The module may already be gone; its name is forgotten either way.
  if (auto m = core::ModuleManager::getModule(_interModName, false)) m->destroy();
  _interModName.clear();
}

void BottomUI::onOtherClose(const platform::Args&) { closeChild(); }

void BottomUI::onBackToHome(const platform::Args&) { core::ModuleManager::switchModule(ModuleName::HOME); }

// The tutorial reads the group from the view (fightGroup); the answer names it.
void BottomUI::onGuideAsk(const platform::Args&) {
  MessageManager::dispatch(ModuleMsgEvent::GUIDE_RESPONSE_FIGHT_BTN, Value::object({{"name", fightGroup->name()}}));
}

// The player view was entered with enterModule() and is tracked only by _interModName, so it is
// closed by hand before the switch.
void BottomUI::goTo(const std::string& module) {
  closeChild();
  displayChatBox();
  core::ModuleManager::switchModule(module);
}

void BottomUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // The parent test skips parts that are off the view, such as the send button while the chat is
  // folded.
  auto began = [te](const platform::DisplayObjectPtr& o) {
    return o && o->parent() && te->getTouch(o.get(), platform::TouchPhase::Began) != nullptr;
  };
  if (began(homeBtn)) return goTo(ModuleName::HOME);
  if (began(heroBtn)) return goTo(ModuleName::HERO);
  if (began(equipBtn)) return goTo(ModuleName::EQUIP);
  if (began(bagBtn)) return goTo(ModuleName::BAG);
  if (began(fightArea)) return onAdventure();
  if (began(chatBtn)) {
    closeChild();
    if (_chatArea->style == 1) displayChatBox();
    else showChatBox();
    return;
  }
  if (began(sendBtn)) {
    closeChild();
    if (_chatArea->style == 1) sendChat();
  }
}

void BottomUI::onAdventure() {
  closeChild();
  displayChatBox();
  using namespace guide;
  // The lessons are checked in this order and only the first match is reported, two of them to the
  // server as well. The switch to the adventure screen follows in each case.
  if (Guide04::step == 2) {
    MessageManager::dispatch("guide_team_end");
  } else if (Guide05::step == 3) {
    send(Value::object({{"mod", 3}, {"act", 40}, {"step", 6}}));
    MessageManager::dispatch("guide_bodiy_end");
  } else if (Guide06::step == 1) {
    send(Value::object({{"mod", 3}, {"act", 40}, {"step", 7}}));
    MessageManager::dispatch("guide_strong_end");
  } else if (Guide17::step == 2) {
    MessageManager::dispatch("guide_team_end");
  }
  core::ModuleManager::switchModule(ModuleName::FUBEN);
}

// ---- chat ----

void BottomUI::showChatBox() {
  if (_chatArea->style == 1) return;
  chatBtn->changeImg(common::kit::texture("chatBtn1"));
  _chatArea->setStyle(1);
  addBelowCover(chatInput);
  addBelowCover(sendBtn);
  chatInput->setAlpha(1);
  chatInput->setVisible(true);
  chatInput->setTouchable(true);
  // The ticker and the input line occupy the same strip, so one leaves when the other comes.
  ticker->removeFromParent();
  // Comes after the style change, because lock() reads the style to find the cover's top.
  fitCover();
}

void BottomUI::displayChatBox() {
  if (_chatArea->style == 0) return;
  chatBtn->changeImg(common::kit::texture("chatBtn2"));
  _chatArea->setStyle(0);
  sendBtn->removeFromParent();
  addBelowCover(ticker);
  chatInput->setAlpha(0);
  chatInput->setTouchable(false);
  chatInput->removeFromParent();
  fitCover();
}

// A cover put on before the panel opened (or folded) spans what the view shows now.
void BottomUI::fitCover() {
  if (!cover_) return;
  // lock() returns at once while a cover exists, so the old one has to go before it can be
  // measured again.
  unlock();
  lock();
}

// Opens the panel ready for a private message. Channel, list height and input style are each set
// to the private layout (3), matching what onFdChange() does for a tab change.
void BottomUI::setToUser(const std::string& userName) {
  showChatBox();
  closeDealBox();
  _chatArea->outChangeFD(3);
  _chatArea->setListHeight(chat::ChatArea::LIST_H_PRIVATE);
  chatInput->setStyle(3);
  chatInput->nameInput->setText(userName);
}

void BottomUI::sendChat() {
  const std::string say = chatInput->sayInput->text();
  if (say.empty()) return;
  const int ch = _chatArea->fd;
  Value frame = Value::object({{"mod", 5}, {"act", 1}, {"chat_type", ch}, {"user_id", role_.get("id")}, {"say_msg", say}});
  if (ch == 3) {
    // A private line without an addressee is not sent, and the typed text stays in the input.
    if (!chatInput->hasAddressee()) return;
    frame.set("to_user", chatInput->nameInput->text());
  } else {
    frame.set("to_user", 0);
  }
  if (auto* s = link()) s->chat(frame);
  chatInput->sayInput->setText("");
}

void BottomUI::onChatLine(const platform::Args& a) {
  const Value line = first(a);
  if (!line.isObject()) return;
  const int type = line.get("chat_type").toInt();
  // A chat_type such as 4 or -1 reaches neither the panel nor the ticker.
  if (type < 0 || type > 3) {
    JH_TRACE("chat", "line of an unknown channel dropped");
    return;
  }
  const std::string msg = line.get("say_msg").toText(), user = line.get("say_user").toText();
  const int vip = line.get("vip_lv").toInt();
  // Both receivers get the line whether or not the panel is open, so folding or opening it loses
  // nothing.
  _chatArea->addMessage(type, msg, user, line.get("say_user_id"), true, vip);
  ticker->addMessage(type, msg, user, vip);
}

void BottomUI::onFdChange(platform::Event&) {
  chatInput->setStyle(_chatArea->fd);
  _chatArea->setListHeight(_chatArea->fd == 3 ? chat::ChatArea::LIST_H_PRIVATE : chat::ChatArea::LIST_H);
}

void BottomUI::onUserClick(platform::Event& e) {
  const Value rec = e.data();
  // A tap on the player's own line opens no action box.
  if (rec.get("say_user_id").looseEquals(role_.get("id"))) return;
  closeDealBox();
  dealBox = std::make_shared<chat::ChatDealBox>();
  // Centred on the design space: a box of 400 x 300 goes to (120, 330).
  dealBox->setPosition((640 - dealBox->width()) / 2, (960 - dealBox->height()) / 2);
  dealBox->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BottomUI::onDealTouch));
  // The lock taken here is released by closeDealBox(), so the box must leave the layer through
  // that method.
  core::Layer3DManager::getInstance().addToNavWithLock(dealBox);
}

void BottomUI::closeDealBox() {
  if (!dealBox) return;
  auto box = dealBox;
  // The member is cleared before the box is removed, so a nested call finds nothing to close. The
  // local pointer keeps the box alive until dispose().
  dealBox.reset();
  core::Layer3DManager::getInstance().reomveNavWithUnlock(box);
  box->dispose();
}

void BottomUI::onDealTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !dealBox) return;
  // Holds a copy of the button's name, because the box is closed before the name is compared. A
  // tap beside the buttons leaves it empty and the box open.
  std::string which;
  for (const auto& b : dealBox->buttons)
    if (te->getTouch(b.get(), platform::TouchPhase::Began)) which = b->sname;
  if (which.empty()) return;
  closeChild();
  const Value rec = _chatArea->myData;
  closeDealBox();
  if (which == "privateChatBtn") {
    _chatArea->outChangeFD(3);
    chatInput->setStyle(3);
    chatInput->nameInput->setText(rec.get("talker").toText());
  } else if (which == "showBtn") {
    // Recorded so that closeChild() can later find and destroy the player view.
    _interModName = ModuleName::OTHER;
    core::ModuleManager::enterModule(ModuleName::OTHER, Value::object({{"id", rec.get("say_user_id")}, {"type", 1}}));
    displayChatBox();
  } else if (which == "addFriendBtn") {
    send(Value::object({{"mod", 7}, {"act", 32}, {"friend_id", rec.get("say_user_id")}}));
  }
}

void BottomUI::onChatClose(platform::Event&) { displayChatBox(); }

}  // namespace modules::bottommenu
