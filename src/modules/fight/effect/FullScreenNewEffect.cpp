/*
 * Answers each request inside play itself, with nothing shown.
 */
#include "modules/fight/effect/FullScreenNewEffect.h"

namespace modules::fight {

void FullScreenNewEffect::play(const EffectRequest& request) { request.callback(platform::Args{}); }

}  // namespace modules::fight
