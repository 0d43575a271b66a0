#include "modules/fight/effect/GeneralEffect.h"

#include "modules/fight/effect/FrameClips.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

void GeneralEffect::play(const EffectRequest& request) {
  if (!request.ect) {
    request.callback(platform::Args{});
    return;
  }
  if (!begin(request, request.ect->resourceName())) return;
  endOnNextToLast();
  const data::EffectVo& e = *request.ect;
  // Mirrored art hangs upward from its placed corner.
  const bool flip = FrameClips::mirrored(request);
  clip_->setPivotX(0);
  clip_->setPivotY(0);
  clip_->setScaleX(1);
  clip_->setScaleY(flip ? -1 : 1);
  clip_->setPosition(request.targetX - (flip ? e.flipPosX : e.posX), request.targetY - (flip ? e.flipPoxY : e.posY));
  startClock();
}

void GeneralEffect::toPool() { utils::ObjectPoolMgr::addObject<GeneralEffect>(shared_from_this(), OBJECTPOOL_GROUP); }

}  // namespace modules::fight
