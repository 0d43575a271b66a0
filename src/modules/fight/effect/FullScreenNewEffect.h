#pragma once
// A skeletal effect over the opposing side: anchored on the centre of the enemy's rows for an
// attack of the own side, on the centre of the own side for one of the enemy. Never pooled.
#include "modules/fight/effect/SkeletalKind.h"

namespace modules::fight {

class FullScreenNewEffect : public SkeletalKind {
 public:
  void play(const EffectRequest& request) override;
};

}  // namespace modules::fight
