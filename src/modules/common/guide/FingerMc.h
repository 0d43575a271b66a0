#pragma once
// The tutorial's pointing hand: a looping clip whose pivot is the fingertip, so it points at the
// place it is put. It plays only while on the stage.
#include <memory>

#include "platform/display/MovieClip.h"

namespace modules::common::guide {

class FingerMc : public platform::MovieClip {
 public:
  static constexpr double FPS = 8;
  static constexpr double TIP_X = 25, TIP_Y = 23;

  FingerMc();
  ~FingerMc() override;
  void dispose() override;

 private:
  void onAdded(platform::Event& e);
  void onRemoved(platform::Event& e);
};

}  // namespace modules::common::guide
