#pragma once
// An event word popping up over a fighter and flattening into a streak.
#include <memory>

#include "modules/fight/effect/Effects.h"
#include "modules/fight/view/digital/EventDigital.h"
#include "platform/anim/Tween.h"

namespace modules::fight {

class EventWord : public Effects {
 public:
  void play(const EffectRequest& request) override;
  // Takes a running word off its parent, releases it and stops the tween.
  void destroy();
  const std::shared_ptr<EventDigital>& display() const { return display_; }

 private:
  void phase(int n);
  void end();

  EffectRequest request_;
  std::shared_ptr<EventDigital> display_;
  std::shared_ptr<platform::Tween> tween_;
  double f_ = 0.3;
  double y0_ = 0;
};

}  // namespace modules::fight
