#include "modules/fight/objects/EffectCalls.h"

namespace modules::fight {

namespace {
EffectCalls::Player& player() {
  static EffectCalls::Player p;
  return p;
}
}  // namespace

void EffectCalls::setPlayer(Player p) { player() = std::move(p); }

void EffectCalls::play(int kind, const EffectRequest& req) {
  if (player()) {
    player()(kind, req);
    return;
  }
  if (req.callback) req.callback(req.callbackArgs);
}

}  // namespace modules::fight
