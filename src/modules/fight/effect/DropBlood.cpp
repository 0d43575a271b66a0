#include "modules/fight/effect/DropBlood.h"

namespace modules::fight {

void DropBlood::play(const EffectRequest& request) { request.callback(request.callbackArgs); }

}  // namespace modules::fight
