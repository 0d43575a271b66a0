#include "modules/fight/effect/EventWord.h"

#include <cmath>
#include <utility>

#include "modules/fight/effect/CachedShow.h"
#include "modules/fight/model/FightData.h"
#include "platform/anim/Juggler.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

namespace {
constexpr const char* kKey = "eventDigital";
}

void EventWord::play(const EffectRequest& request) {
  request_ = request;
  f_ = FightData::FIGHT_ACCELERATE;
  display_ = std::dynamic_pointer_cast<EventDigital>(takeCached(kKey));
  if (!display_ || display_->isDisposed()) display_ = std::make_shared<EventDigital>();
  display_->setHp(request.word);
  display_->setScale(1);
  const auto b = display_->getBounds(display_.get());
  display_->setPivotX(std::floor(b.width / 2));
  display_->setPivotY(std::floor(b.height / 2));
  y0_ = request.startY - 50;
  display_->setPosition(request.startX, y0_);
  display_->setAlpha(0.5);
  if (request_.parent) request_.parent->addChild(display_);
  if (!tween_) tween_ = std::make_shared<platform::Tween>(0.12);
  phase(1);
  platform::Juggler::main().add(tween_);
}

void EventWord::phase(int n) {
  auto self = std::static_pointer_cast<EventWord>(shared_from_this());
  auto next = platform::Callback<>::anonymous([self, n] {
    if (n < 3) self->phase(n + 1);
    else self->end();
  });
  if (n == 1) {
    tween_->reset(0.12 * f_);
    tween_->animate(display_, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 0.8);
  } else if (n == 2) {
    tween_->reset(0.15 * f_);
    tween_->animate(display_, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 1);
    tween_->animate(display_, &platform::DisplayObject::y, &platform::DisplayObject::setY, y0_ - 15);
  } else {
    tween_->reset(0.3 * f_);
    tween_->setDelay(0.4 * f_);
    tween_->animate(display_, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 1.7);
    tween_->animate(display_, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY, 0.2);
  }
  tween_->onComplete(next);
}

void EventWord::end() {
  cachedShow::finish(kKey, std::exchange(display_, nullptr), *tween_, request_);
  utils::ObjectPoolMgr::addObject<EventWord>(shared_from_this(), OBJECTPOOL_GROUP);
}

void EventWord::destroy() { cachedShow::release(std::exchange(display_, nullptr), tween_.get(), request_); }

}  // namespace modules::fight
