#pragma once
// The two clouds drifting across the home screen's sky. Its own asset manager loads
// common/cloud.png; cloud A (scale 2) and cloud B (scale 1.5 at first, speed 0.5) then move a few
// tenths of a point per frame, A restarting from the left once it has passed 640.
#include <memory>

#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common {

class CloudEffect : public platform::Sprite {
 public:
  static constexpr double MIN_SPEED = 0.6;
  static constexpr double MAX_SPEED = 0.9;
  static constexpr double FIRST_B_SPEED = 0.5;

  CloudEffect();
  ~CloudEffect() override;
  // Stops the step, releases both clouds, purges and releases the manager.
  void dispose() override;

  const platform::ImagePtr& cloudA() const { return a_; }
  const platform::ImagePtr& cloudB() const { return b_; }
  double speedA() const { return speedA_; }
  double speedB() const { return speedB_; }
  platform::assets::AssetManager* assets() { return assets_.get(); }

 private:
  void loaded();
  void start();
  void step();
  static double newSpeed();

  std::unique_ptr<platform::assets::AssetManager> assets_;
  platform::ImagePtr a_, b_;
  double speedA_ = 0, speedB_ = 0;
};

}  // namespace modules::common
