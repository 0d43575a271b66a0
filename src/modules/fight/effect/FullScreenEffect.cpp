#include "modules/fight/effect/FullScreenEffect.h"

#include "modules/fight/effect/FrameClips.h"
#include "modules/fight/model/FightData.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

void FullScreenEffect::play(const EffectRequest& request) {
  if (!request.ect) {
    request.callback(platform::Args{});
    return;
  }
  if (!begin(request, request.ect->resourceName())) return;
  endOnNextToLast();
  const data::EffectVo& e = *request.ect;
  const bool flip = FrameClips::mirrored(request);
  // The own side's art is drawn for the enemy's rows; the enemy's plays over the own side.
  const auto& place = FightData::lineupPos[request.camp == 0 ? 14 : 5];
  clip_->setPivotX(flip ? e.flipPosX : e.posX);
  clip_->setPivotY(flip ? e.flipPoxY : e.posY);
  clip_->setScaleX(1.8);
  clip_->setScaleY(flip ? -1.8 : 1.8);
  clip_->setPosition(place.x, place.y);
  startClock();
}

void FullScreenEffect::toPool() {
  utils::ObjectPoolMgr::addObject<FullScreenEffect>(shared_from_this(), OBJECTPOOL_GROUP);
}

}  // namespace modules::fight
