/*
 * Drives the gift box from two inputs, the "06054" reply and the timer tick. Both go to gift_,
 * which works out the new state and returns a set of effects, and apply() carries those out on the
 * picture, label, timer, bob and request. The constructor begins listening and destory() ends it;
 * the destructor calls destory() again, so its steps must stand being repeated. The bob moves
 * content_ inside the box, so the position of the box itself is free for its parent to set.
 */
#include "modules/home/PrizeBox.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/net/GameNet.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/home/GiftClock.h"
#include "platform/anim/Juggler.h"
#include "utils/Utils.h"

namespace modules::home {

using platform::Value;

PrizeBox::PrizeBox()
    : content_(std::make_shared<platform::Sprite>()), onReply_(core::MsgFunc(this, &PrizeBox::onReply)) {
  setName("prizeBox");
  double w = 80;
  // Without the texture the box still works: the label is centred over the default width of 80.
  if (auto t = core::Global::assetManager().getTexture("prizeBtn")) {
    content_->addChild(std::make_shared<platform::Image>(t));
    w = t->width();
  }
  label_ = utils::Utils::createLabelBy3D(0, 66, 20, 0xFFFFFF, false, "center");
  label_->setWidth(w);
  label_->setTouchable(false);
  content_->addChild(label_);
  core::MessageManager::addListener(REPLY, onReply_);
  timer_.addTickListener(platform::Callback<>(this, &PrizeBox::onTick));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &PrizeBox::onAdded));
}

PrizeBox::~PrizeBox() { destory(); }

void PrizeBox::send(const Value& req) {
  if (sender) return sender(req);
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(req);
}

void PrizeBox::onAdded(platform::Event&) {
  if (!waitingStage_) return;
  waitingStage_ = false;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &PrizeBox::onAdded));
  send(Value::object({{"mod", 6}, {"act", 54}}));
}

void PrizeBox::show() {
  if (content_->parent() != this) addChild(content_);
}

void PrizeBox::hide() {
  if (content_->parent() == this) removeChild(content_);
}

std::string PrizeBox::labelText() const { return label_->text(); }

void PrizeBox::onReply(const platform::Args& args) {
  apply(gift_.onReply(args.empty() ? Value() : args.front(), giftSeconds()));
}

void PrizeBox::onTick() { apply(gift_.onTick(giftSeconds())); }

// Stops come before starts, so a set holding both restarts the timer or the bob. The label is read
// after gift_ has changed, and the request goes out last.
void PrizeBox::apply(const GiftCountdown::Effects& fx) {
  if (fx.hideContent) hide();
  if (fx.showContent) show();
  if (fx.stopTimer) timer_.stop();
  if (fx.stopBob) {
    stop();
    content_->setY(0);
  }
  if (fx.startBob) move();
  if (fx.startTimer) timer_.start();
  label_->setText(gift_.label());
  if (fx.ask) send(Value::object({{"mod", 6}, {"act", 54}}));
}

void PrizeBox::move() {
  stop();
  content_->setY(0);
  bobStep(10);
}

// 10 down first, then 20 up and 20 down, each over half a second, until stopped.
void PrizeBox::bobStep(double dy) {
  auto tween = platform::Tween::create(BOB_S);
  // The target is relative to the present y: from 0 the steps lead to 10, then -10, then 10 again.
  const double target = content_->y() + dy;
  tween->animate(content_, &platform::DisplayObject::y, &platform::DisplayObject::setY, target);
  // A weak pointer keeps the tween from owning itself through its own callback. The comparison
  // with bob_ ends the chain when stop() or move() has replaced this tween.
  std::weak_ptr<platform::Tween> weak = tween;
  tween->onComplete(platform::Callback<>::anonymous([this, weak, dy] {
    auto self = weak.lock();
    if (!self || bob_ != self) return;
    bobStep(dy > 0 ? -20 : 20);
  }));
  bob_ = tween;
  platform::Juggler::main().add(tween);
}

void PrizeBox::stop() {
  if (!bob_) return;
  auto t = std::move(bob_);
  bob_.reset();
  platform::Juggler::main().remove(t.get());
}

void PrizeBox::tap() {
  if (gift_.status() == 1) {
    // takeClaim() decides whether a request goes out, so repeated taps on a ready gift do not
    // repeat the claim.
    if (gift_.takeClaim()) send(Value::object({{"mod", 6}, {"act", 55}, {"id", gift_.id()}}));
    return;
  }
  common::PublicMsgBox::send(COUNTING_TOAST);
}

void PrizeBox::destory() {
  if (listening_) core::MessageManager::removeListener(REPLY, onReply_);
  listening_ = false;
  timer_.stop();
  stop();
  hide();
}

}  // namespace modules::home
