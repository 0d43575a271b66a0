#include "modules/fight/effect/LongLine.h"

namespace modules::fight {

void LongLine::play(const EffectRequest& request) { request.callback(request.callbackArgs); }

}  // namespace modules::fight
