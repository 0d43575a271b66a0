#include "modules/fight/objects/EffectCalls.h"

#include "modules/fight/effect/Effects.h"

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
  if (auto effect = Effects::createEffect(kind)) {
    effect->play(req);
  } else if (req.callback.valid()) {
    // An unknown kind never plays: the caller goes on at once.
    req.callback(req.callbackArgs);
  }
}

}  // namespace modules::fight
