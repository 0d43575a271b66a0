#include "modules/fight/effect/XiaoZhaoEffect.h"

namespace modules::fight {

void XiaoZhaoEffect::play(const EffectRequest& request) { request.callback(request.callbackArgs); }

}  // namespace modules::fight
