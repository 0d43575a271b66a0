#pragma once
// A frame sequence enlarged 1.8 times over the centre of the side opposite the attacker.
#include "modules/fight/effect/FrameEffect.h"

namespace modules::fight {

class FullScreenEffect : public FrameEffect {
 public:
  void play(const EffectRequest& request) override;

 protected:
  void toPool() override;
};

}  // namespace modules::fight
