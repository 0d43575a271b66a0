#pragma once
// The end and the release of an effect that shows one display of the effects' cache and moves it
// with one tween of its own (the damage numbers and the event words).
#include <memory>
#include <string>

#include "modules/fight/effect/EffectRequest.h"
#include "modules/fight/effect/Effects.h"
#include "platform/anim/Tween.h"

namespace modules::fight::cachedShow {

// The display on the request's parent and the tween made on its first use.
void put(const EffectRequest& request, const Effects::CacheItem& display, std::shared_ptr<platform::Tween>& tween);
// The two first steps both shows take: to alpha 0.8 (step 1), then to alpha 1 while rising 15
// points above y0 (step 2), in `seconds`.
void rise(platform::Tween& tween, const Effects::CacheItem& display, int step, double seconds, double y0);
// The last step's time at the battle's speed f: 0.3 f after a pause of 0.4 f.
void lastStep(platform::Tween& tween, double f);

// The display back in the cache under key (a disposed one is dropped), the tween off the juggler
// and the request cleared, then the request's callback. The effect goes to its pool after.
void finish(const std::string& key, const Effects::CacheItem& display, platform::Tween& tween,
            EffectRequest& request);
// A running show taken down: the tween stopped, the display off its parent and disposed, the
// request cleared.
void release(const Effects::CacheItem& display, platform::Tween* tween, EffectRequest& request);

}  // namespace modules::fight::cachedShow
