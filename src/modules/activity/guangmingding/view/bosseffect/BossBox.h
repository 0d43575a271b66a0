#pragma once
// The boss in its frame: the frame, the hurt border shown while the box quakes, and the picture of
// the current gate beneath the frame. Placed by the centre of its frame.
#include <cstdint>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::activity::guangmingding {

class BossBox : public platform::Sprite {
 public:
  static constexpr int QUAKE_STEPS = 11;
  static constexpr int QUAKE_STEP_MS = 45;

  BossBox();
  // Takes the present position as the rest position and shows "boss" + the model's gate; a gate
  // whose picture is not in the event's store keeps the picture shown.
  void updateBoss();
  void quake();
  void dispose() override;

  platform::ImagePtr frame, hurtBorder, boss;
  double restX = 0, restY = 0;
  int steps = 0;
  bool quaking() const { return quaking_; }

 private:
  void onFrame();
  void stopQuake();

  std::int32_t lastStep_ = 0;
  bool quaking_ = false;
};

}  // namespace modules::activity::guangmingding
