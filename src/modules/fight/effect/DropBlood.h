#pragma once
// A damage, heal or anger number rising from a fighter and fading out.
#include <memory>
#include <string>

#include "modules/fight/effect/Effects.h"
#include "modules/fight/view/digital/Digital.h"
#include "platform/anim/Tween.h"

namespace modules::fight {

class DropBlood : public Effects {
 public:
  static constexpr int TYPE_HURT = 1;
  static constexpr int TYPE_ANGER = 2;
  static constexpr int TYPE_ADDHP = 3;

  void play(const EffectRequest& request) override;
  // Takes a running number off its parent, releases it and stops the tween.
  void destroy();

  // The glyph text of an amount of a type ("x" sign or "j" gain, then digits).
  static std::string textOf(int type, double hurt);
  // The cache key of a type's display.
  static const char* cacheKey(int type);
  const std::shared_ptr<Digital>& display() const { return display_; }
  static std::size_t displaysMade() { return made_; }

 private:
  void phase(int n);
  void end();

  EffectRequest request_;
  std::string key_;
  std::shared_ptr<Digital> display_;
  std::shared_ptr<platform::Tween> tween_;
  double f_ = 0.3;
  double y0_ = 0;
  static inline std::size_t made_ = 0;
};

}  // namespace modules::fight
