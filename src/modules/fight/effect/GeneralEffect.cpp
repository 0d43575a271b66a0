#include "modules/fight/effect/GeneralEffect.h"

namespace modules::fight {

void GeneralEffect::play(const EffectRequest& request) { request.callback(request.callbackArgs); }

}  // namespace modules::fight
