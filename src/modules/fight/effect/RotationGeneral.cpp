#include "modules/fight/effect/RotationGeneral.h"

namespace modules::fight {

void RotationGeneral::play(const EffectRequest& request) { request.callback(request.callbackArgs); }

}  // namespace modules::fight
