#pragma once
// The end and the release of an effect that shows one display of the effects' cache and moves it
// with one tween of its own (the damage numbers and the event words).
#include <string>

#include "modules/fight/effect/EffectRequest.h"
#include "modules/fight/effect/Effects.h"
#include "platform/anim/Tween.h"

namespace modules::fight::cachedShow {

// The display back in the cache under key (a disposed one is dropped), the tween off the juggler
// and the request cleared, then the request's callback. The effect goes to its pool after.
void finish(const std::string& key, const Effects::CacheItem& display, platform::Tween& tween,
            EffectRequest& request);
// A running show taken down: the tween stopped, the display off its parent and disposed, the
// request cleared.
void release(const Effects::CacheItem& display, platform::Tween* tween, EffectRequest& request);

}  // namespace modules::fight::cachedShow
