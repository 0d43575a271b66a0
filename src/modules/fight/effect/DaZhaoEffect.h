#pragma once
#include "modules/fight/effect/Effects.h"

namespace modules::fight {

class DaZhaoEffect : public Effects {
 public:
  void play(const EffectRequest& request) override;
  // Releases the pictures; the instance is never handed out again.
  void destroy() { destroyed_ = true; }
  bool isDestroyed() const { return destroyed_; }

 private:
  bool destroyed_ = false;
};

}  // namespace modules::fight
