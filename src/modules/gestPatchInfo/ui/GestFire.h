#pragma once
// The small fire over a lit point of the fragment box: the ten fire frames of the fragment
// page's own pictures at 12 a second, looping, on the frame clock only while on the stage.
#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::gestPatchInfo {

class GestFire : public platform::Sprite {
 public:
  static constexpr int FRAMES = 10;
  static constexpr double FPS = 12;

  GestFire();
  ~GestFire() override;
  void destroy();

  // Null when the frames are not loaded.
  const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }
  bool onClock() const;

 private:
  void onAdded(platform::Event& e);
  void onRemoved(platform::Event& e);
  void stopClip();

  std::shared_ptr<platform::MovieClip> clip_;
};

using GestFirePtr = std::shared_ptr<GestFire>;

}  // namespace modules::gestPatchInfo
