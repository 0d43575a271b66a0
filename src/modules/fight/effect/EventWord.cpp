/*
 * Shows a word in three chained tween phases, two rising and one flattening. play prepares the
 * display and starts phase 1; each completion starts the next phase, and the third calls end,
 * which hands the display on and pools the effect. destroy is the way out for a word still running
 * and does not pool it.
 */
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
  // A cached display may have been disposed while idle, or the cast may fail; both lead to a new
  // one.
  if (!display_ || display_->isDisposed()) display_ = std::make_shared<EventDigital>();
  display_->setHp(request.word);
  display_->setScale(1);
  const auto b = display_->getBounds(display_.get());
  display_->setPivotX(std::floor(b.width / 2));
  display_->setPivotY(std::floor(b.height / 2));
  y0_ = request.startY - 50;
  display_->setPosition(request.startX, y0_);
  display_->setAlpha(0.5);
  // put must come before phase, which dereferences tween_: the pointer starts null and is assigned
  // nowhere else in this class.
  cachedShow::put(request_, display_, tween_);
  phase(1);
  platform::Juggler::main().add(tween_);
}

void EventWord::phase(int n) {
  auto self = std::static_pointer_cast<EventWord>(shared_from_this());
  if (n < 3) {
    // At f_ = 0.3, phase 1 gets 0.12 * 0.3 = 0.036 and phase 2 gets 0.15 * 0.3 = 0.045.
    cachedShow::rise(*tween_, display_, n, (n == 1 ? 0.12 : 0.15) * f_, y0_);
  } else {
    cachedShow::lastStep(*tween_, f_);
    tween_->animate(display_, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 1.7);
    tween_->animate(display_, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY, 0.2);
  }
  // The captured self keeps the effect alive while its tween waits to complete.
  tween_->onComplete(platform::Callback<>::anonymous([self, n] { n < 3 ? self->phase(n + 1) : self->end(); }));
}

void EventWord::end() {
  // exchange nulls display_ before the effect is pooled, so a later destroy cannot reach a display
  // that has been handed on.
  cachedShow::finish(kKey, std::exchange(display_, nullptr), *tween_, request_);
  utils::ObjectPoolMgr::addObject<EventWord>(shared_from_this(), OBJECTPOOL_GROUP);
}

void EventWord::destroy() { cachedShow::release(std::exchange(display_, nullptr), tween_.get(), request_); }

}  // namespace modules::fight
