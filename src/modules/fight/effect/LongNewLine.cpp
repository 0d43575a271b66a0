/*
 * Shows nothing and runs the request's callback at once, inside play().
 */
#include "modules/fight/effect/LongNewLine.h"

namespace modules::fight {

void LongNewLine::play(const EffectRequest& request) { request.callback(platform::Args{}); }

}  // namespace modules::fight
