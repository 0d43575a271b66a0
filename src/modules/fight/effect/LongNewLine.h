#pragma once
// A skeletal projectile from the attacker to the target: the player turned toward the target and
// its last bone stretched to the distance less the row's initial distance. Never pooled.
#include "modules/fight/effect/SkeletalKind.h"

namespace modules::fight {

class LongNewLine : public SkeletalKind {
 public:
  void play(const EffectRequest& request) override;
};

}  // namespace modules::fight
