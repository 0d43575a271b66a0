#pragma once
// A skeletal effect. Until the skeletal player exists it shows nothing and calls back at once, so no
// battle waits on it. Never pooled: the factory always makes a new one.
#include "modules/fight/effect/Effects.h"

namespace modules::fight {

class GeneralNewEffect : public Effects {
 public:
  void play(const EffectRequest& request) override;
};

}  // namespace modules::fight
