#pragma once
// A skeletal effect at the target, mirrored for a flipped move of the enemy side; a request with
// zorder 0 draws it beneath everything else on the layer. Never pooled.
#include "modules/fight/effect/SkeletalKind.h"

namespace modules::fight {

class GeneralNewEffect : public SkeletalKind {
 public:
  void play(const EffectRequest& request) override;
};

}  // namespace modules::fight
