#pragma once
// A frame sequence played once at the target.
#include "modules/fight/effect/FrameEffect.h"

namespace modules::fight {

class GeneralEffect : public FrameEffect {
 public:
  void play(const EffectRequest& request) override;

 protected:
  void toPool() override;
};

}  // namespace modules::fight
