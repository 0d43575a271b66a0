#include "modules/fight/effect/GeneralNewEffect.h"

namespace modules::fight {

void GeneralNewEffect::play(const EffectRequest& request) {
  if (!start(request)) return;
  addToLayer(request.zorder == 0);
  const auto& row = *request.ect;
  if (request.camp != 0 && request.isFlip) {
    player_->setScaleY(-1);
    player_->setPosition(request.targetX - row.flipPosX, request.targetY - row.flipPoxY);
  } else {
    player_->setScaleY(1);
    player_->setPosition(request.targetX - row.posX, request.targetY - row.posY);
  }
}

}  // namespace modules::fight
