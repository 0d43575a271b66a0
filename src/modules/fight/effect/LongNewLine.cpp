#include "modules/fight/effect/LongNewLine.h"

#include <cmath>

#include "platform/runtime/Clock.h"

namespace modules::fight {

void LongNewLine::play(const EffectRequest& request) {
  const double dx = platform::truncToInt32(request.targetX - request.startX);
  const double dy = platform::truncToInt32(request.targetY - request.startY);
  const double distance = std::sqrt(dx * dx + dy * dy);
  // Closer than the row's initial distance, nothing is stretched and the art plays as authored.
  const double fly = request.ect ? distance - request.ect->initDst : 0;
  if (!start(request, fly > 0 ? platform::truncToInt32(fly) : 0)) return;
  addToLayer(false);
  player_->setPosition(request.startX, request.startY);
  player_->setRotation(std::atan2(dy, dx));
}

}  // namespace modules::fight
