/*
 * Shows an amount as a glyph display borrowed from the effects' cache and runs it through three
 * chained tween phases. Alpha goes from 0.5 to 0.8, 1 and 0, while the number climbs first 15 and
 * finally 80 points above its start. end returns the display, runs the callback and pools the
 * effect.
 */
#include "modules/fight/effect/DropBlood.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "modules/fight/effect/CachedShow.h"
#include "modules/fight/model/FightData.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/Clock.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

std::string DropBlood::textOf(int type, double hurt) {
  // Fractions are cut toward zero, so a hurt of -12.7 reads "x12"; for anger 5 gives "j5", -5
  // gives "x5" and 0 gives "x0".
  const std::int64_t h = platform::truncToInt32(hurt);
  const std::int64_t a = h < 0 ? -h : h;
  if (type == TYPE_ANGER) return h > 0 ? "j" + std::to_string(h) : "x" + std::to_string(-h);
  return "x" + std::to_string(a);
}

const char* DropBlood::cacheKey(int type) {
  switch (type) {
    case TYPE_ANGER: return "angerDigital";
    case TYPE_ADDHP: return "addhpDigital";
    default: return "hurtHpDigital";
  }
}

void DropBlood::play(const EffectRequest& request) {
  request_ = request;
  // Read once per play, so a speed change does not affect a number already rising.
  f_ = FightData::FIGHT_ACCELERATE;
  key_ = cacheKey(request.type);
  display_ = std::dynamic_pointer_cast<Digital>(takeCached(key_));
  if (!display_ || display_->isDisposed()) {
    if (request.type == TYPE_ANGER) display_ = std::make_shared<AngerDigital>();
    else if (request.type == TYPE_ADDHP) display_ = std::make_shared<AddHpDigital>();
    else display_ = std::make_shared<HurtHpDigital>();
    ++made_;
  }
  display_->setHp(textOf(request.type, request.hurt));
  // Measured after the text is set, because the width depends on it; a width of 61 shifts the
  // number left by 30.
  const auto b = display_->getBounds(display_.get());
  const double w = std::floor(b.width / 2), h = std::floor(b.height / 2);
  y0_ = request.startY - h;
  display_->setPosition(request.startX - w, y0_);
  display_->setAlpha(0.5);
  cachedShow::put(request_, display_, tween_);
  phase(1);
  platform::Juggler::main().add(tween_);
}

void DropBlood::phase(int n) {
  // The completion call holds the effect alive while the tween runs; resetting the tween at the
  // end breaks that cycle.
  auto self = std::static_pointer_cast<DropBlood>(shared_from_this());
  // The first step keeps its time whatever the battle's speed.
  if (n < 3) {
    cachedShow::rise(*tween_, display_, n, n == 1 ? 0.12 : 0.15 * f_, y0_);
  } else {
    cachedShow::lastStep(*tween_, f_);
    tween_->animate(display_, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 0);
    tween_->animate(display_, &platform::DisplayObject::y, &platform::DisplayObject::setY, y0_ - 80);
  }
  tween_->onComplete(platform::Callback<>::anonymous([self, n] { n < 3 ? self->phase(n + 1) : self->end(); }));
}

void DropBlood::end() {
  // The member is emptied before the callback runs, so a destroy from there cannot dispose a
  // display already back in the cache.
  cachedShow::finish(key_, std::exchange(display_, nullptr), *tween_, request_);
  utils::ObjectPoolMgr::addObject<DropBlood>(shared_from_this(), OBJECTPOOL_GROUP);
}

void DropBlood::destroy() { cachedShow::release(std::exchange(display_, nullptr), tween_.get(), request_); }

}  // namespace modules::fight
