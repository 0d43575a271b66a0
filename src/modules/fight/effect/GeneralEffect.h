#pragma once
#include "modules/fight/effect/Effects.h"

namespace modules::fight {

class GeneralEffect : public Effects {
 public:
  void play(const EffectRequest& request) override;
};

}  // namespace modules::fight
