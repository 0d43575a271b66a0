#pragma once
// What a caller hands an effect's play: the row, the places, the side and the layer. A kind reads
// only the fields it needs; the rest keep their defaults.
#include <memory>
#include <string>

#include "data/EffectDB.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::fight {

struct EffectRequest {
  std::shared_ptr<const data::EffectVo> ect;
  double targetX = 0;
  double targetY = 0;
  double startX = 0;
  double startY = 0;
  int camp = 0;  // 0 the own side, 1 the enemy
  bool isFlip = false;
  // Called once when the effect is over; with callbackArgs for 500, 504, 506 and 507, else with none.
  platform::Callback<const platform::Args&> callback;
  platform::Args callbackArgs;
  std::shared_ptr<platform::DisplayObjectContainer> parent;
  int zorder = 1;  // 0: beneath the layer's other children (509)
  std::string heroId;
  std::string skillId;
  std::string skillName;
  double x = 0;
  double y = 0;
  int type = 0;     // 500: 1 damage, 2 anger, 3 heal
  double hurt = 0;  // 500: the amount
  int word = 0;     // 504: the event code
};

}  // namespace modules::fight
