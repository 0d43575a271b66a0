#include "modules/fight/effect/CachedShow.h"

#include "platform/anim/Juggler.h"

namespace modules::fight::cachedShow {

namespace {
// The tween's length before its first step is set.
constexpr double IDLE_SECONDS = 0.12;
}  // namespace

void finish(const std::string& key, const Effects::CacheItem& display, platform::Tween& tween,
            EffectRequest& request) {
  if (!display->isDisposed()) {
    display->removeFromParent();
    Effects::putCached(key, display);
  }
  // The tween's last callable holds the effect: let go of it before the pool takes the effect.
  platform::Juggler::main().remove(&tween);
  tween.reset(IDLE_SECONDS);
  auto callback = std::move(request.callback);
  auto args = std::move(request.callbackArgs);
  request = EffectRequest{};
  callback(args);
}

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
