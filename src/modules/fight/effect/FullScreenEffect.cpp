#include "modules/fight/effect/FullScreenEffect.h"

#include "modules/fight/effect/FrameClips.h"
#include "modules/fight/model/FightData.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

void FullScreenEffect::play(const EffectRequest& request) {
  if (!beginRow(request)) return;
  const data::EffectVo& e = *request.ect;
  const bool flip = FrameClips::mirrored(request);
  // The own side's art is drawn for the enemy's rows; the enemy's plays over the own side.
  const auto& place = FightData::lineupPos[request.camp == 0 ? 14 : 5];
  placeClip(flip ? e.flipPosX : e.posX, flip ? e.flipPoxY : e.posY, 1.8, flip, place.x, place.y);
  startClock();
}

void FullScreenEffect::toPool() {
  utils::ObjectPoolMgr::addObject<FullScreenEffect>(shared_from_this(), OBJECTPOOL_GROUP);
}

}  // namespace modules::fight
