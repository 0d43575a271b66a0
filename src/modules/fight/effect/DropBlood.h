#pragma once
#include "modules/fight/effect/Effects.h"

namespace modules::fight {

class DropBlood : public Effects {
 public:
  void play(const EffectRequest& request) override;
};

}  // namespace modules::fight
