/*
 * Shared steps for an effect that borrows one cached display and moves it with one reused tween.
 * The effect owns display, tween and request; nothing is kept here. put comes first because it
 * creates the tween the later steps rely on, and a run ends in either finish or release.
 */
#include "modules/fight/effect/CachedShow.h"

#include "platform/anim/Juggler.h"

namespace modules::fight::cachedShow {

namespace {
// The tween's length before its first step is set.
constexpr double IDLE_SECONDS = 0.12;
}  // namespace

void put(const EffectRequest& request, const Effects::CacheItem& display, std::shared_ptr<platform::Tween>& tween) {
  if (request.parent) request.parent->addChild(display);
  if (!tween) tween = std::make_shared<platform::Tween>(IDLE_SECONDS);
}

void rise(platform::Tween& tween, const Effects::CacheItem& display, int step, double seconds, double y0) {
  tween.reset(seconds);
  tween.animate(display, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, step == 1 ? 0.8 : 1);
  if (step == 2) tween.animate(display, &platform::DisplayObject::y, &platform::DisplayObject::setY, y0 - 15);
}

void lastStep(platform::Tween& tween, double f) {
  tween.reset(0.3 * f);
  tween.setDelay(0.4 * f);
}

void finish(const std::string& key, const Effects::CacheItem& display, platform::Tween& tween,
            EffectRequest& request) {
  if (!display->isDisposed()) {
    display->removeFromParent();
    Effects::putCached(key, display);
  }
  // The tween's last callable holds the effect: let go of it before the pool takes the effect.
  platform::Juggler::main().remove(&tween);
  tween.reset(IDLE_SECONDS);
  // Moved out before the request is cleared, so while the callback runs the effect no longer holds
  // the old parent or arguments.
  auto callback = std::move(request.callback);
  auto args = std::move(request.callbackArgs);
  request = EffectRequest{};
  callback(args);
}

// Unlike finish, this drops the request's callback without calling it and disposes the display
// instead of caching it.
void release(const Effects::CacheItem& display, platform::Tween* tween, EffectRequest& request) {
  if (tween) {
    platform::Juggler::main().remove(tween);
    tween->reset(IDLE_SECONDS);
  }
  if (display) {
    display->removeFromParent();
    display->dispose();
  }
  request = EffectRequest{};
}

}  // namespace modules::fight::cachedShow
