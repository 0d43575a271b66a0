#pragma once
// The slash of a hit: "bossEct3" turned 0.785 rad about the middle of its right edge, sweeping down
// and to the left; the effect leaves its parent when it has faded.
#include <memory>

#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::activity::guangmingding {

class BossHurtEffect : public platform::Sprite {
 public:
  static constexpr double ANGLE = 0.785;

  // The sweep starts on the first advance of the main juggler.
  BossHurtEffect();
  void dispose() override;

  platform::ImagePtr slash;
  std::shared_ptr<platform::Tween> tween;

 private:
  void start();
};

}  // namespace modules::activity::guangmingding
