#include "modules/fight/effect/EventWord.h"

namespace modules::fight {

void EventWord::play(const EffectRequest& request) { request.callback(request.callbackArgs); }

}  // namespace modules::fight
