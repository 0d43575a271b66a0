/*
 * Loops a clip at the start point, turned by the request's angle, and ends it by a timed call, not
 * by the clip's own end. That call holds the effect meanwhile.
 */
#include "modules/fight/effect/RotationGeneral.h"

#include "modules/fight/effect/FrameClips.h"
#include "modules/fight/model/FightData.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Juggler.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

void RotationGeneral::play(const EffectRequest& request) {
  if (!request.ect) {
    request.callback(platform::Args{});
    return;
  }
  // Always its own pictures: another row may point at this one's through otherId.
  if (!begin(request, request.ect->resId)) return;
  const data::EffectVo& e = *request.ect;
  const bool flip = FrameClips::mirrored(request);
  // A mirrored clip is flipped top to bottom and needs the row's second pivot pair to match.
  clip_->setPivotX(flip ? e.flipPosX : e.posX);
  clip_->setPivotY(flip ? e.flipPoxY : e.posY);
  clip_->setScaleX(1);
  clip_->setScaleY(flip ? -1 : 1);
  clip_->setPosition(request.startX, request.startY);
  clip_->setRotation(FrameClips::angle(request));
  clip_->setLoop(true);
  startClock();
  auto self = std::static_pointer_cast<RotationGeneral>(shared_from_this());
  // A looping clip has no last frame to wait for; at the default factor it runs 0.2 * 0.3 = 0.06
  // s.
  platform::Juggler::main().delayedCall(platform::Callback<>::anonymous([self] { self->finish(); }),
                                        0.2 * FightData::FIGHT_ACCELERATE);
}

void RotationGeneral::toPool() {
  utils::ObjectPoolMgr::addObject<RotationGeneral>(shared_from_this(), OBJECTPOOL_GROUP);
}

}  // namespace modules::fight
