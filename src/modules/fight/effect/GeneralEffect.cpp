/*
 * Places a frame clip at the request's target, shifted by the offsets of its row, and lets
 * FrameEffect run and end it.
 */
#include "modules/fight/effect/GeneralEffect.h"

#include "modules/fight/effect/FrameClips.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

void GeneralEffect::play(const EffectRequest& request) {
  if (!beginRow(request)) return;
  const data::EffectVo& e = *request.ect;
  // Mirrored art hangs upward from its placed corner.
  const bool flip = FrameClips::mirrored(request);
  // The offset is subtracted: target x 300 with posX 40 puts the clip at 260. A mirrored request
  // uses the row's flip offsets instead.
  placeClip(0, 0, 1, flip, request.targetX - (flip ? e.flipPosX : e.posX),
            request.targetY - (flip ? e.flipPoxY : e.posY));
  startClock();
}

void GeneralEffect::toPool() { utils::ObjectPoolMgr::addObject<GeneralEffect>(shared_from_this(), OBJECTPOOL_GROUP); }

}  // namespace modules::fight
