#pragma once
// A looping frame sequence at the attacker, turned toward the target, for a fraction of a second.
#include "modules/fight/effect/FrameEffect.h"

namespace modules::fight {

class RotationGeneral : public FrameEffect {
 public:
  void play(const EffectRequest& request) override;

 protected:
  void toPool() override;
};

}  // namespace modules::fight
