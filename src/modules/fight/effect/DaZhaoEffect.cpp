#include "modules/fight/effect/DaZhaoEffect.h"

namespace modules::fight {

void DaZhaoEffect::play(const EffectRequest& request) { request.callback(request.callbackArgs); }

}  // namespace modules::fight
