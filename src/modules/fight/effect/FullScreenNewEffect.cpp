#include "modules/fight/effect/FullScreenNewEffect.h"

#include "modules/fight/model/FightData.h"

namespace modules::fight {

void FullScreenNewEffect::play(const EffectRequest& request) {
  if (!start(request)) return;
  addToLayer(false);
  const auto& row = *request.ect;
  auto& p = *player_;
  if (request.camp == 0) {
    p.setScaleY(1);
    p.setPivotX(row.posX);
    p.setPivotY(row.posY);
    p.setPosition(FightData::lineupPos[14].x, FightData::lineupPos[14].y);
    return;
  }
  if (request.isFlip) {
    p.setScaleY(-1);
    p.setPivotX(row.flipPosX);
    p.setPivotY(row.flipPoxY);
  } else {
    // Unmirrored art of the enemy side stands 150 points higher.
    p.setScaleY(1);
    p.setPivotX(row.posX);
    p.setPivotY(row.posY + 150);
  }
  p.setPosition(FightData::lineupPos[5].x, FightData::lineupPos[5].y);
}

}  // namespace modules::fight
