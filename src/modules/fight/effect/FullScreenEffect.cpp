#include "modules/fight/effect/FullScreenEffect.h"

namespace modules::fight {

void FullScreenEffect::play(const EffectRequest& request) { request.callback(request.callbackArgs); }

}  // namespace modules::fight
