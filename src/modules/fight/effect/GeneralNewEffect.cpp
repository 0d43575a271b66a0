/*
 * Calls the request's callback synchronously from play, with empty arguments.
 */
#include "modules/fight/effect/GeneralNewEffect.h"

namespace modules::fight {

void GeneralNewEffect::play(const EffectRequest& request) { request.callback(platform::Args{}); }

}  // namespace modules::fight
