#pragma once
// The animated plus mark of empty slots: "can1" to "can4" at 5 frames a second, looping, on the
// frame clock only while the mark is on the stage.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace modules::common {

class AddSign : public platform::Sprite {
 public:
  static constexpr double FPS = 5;
  AddSign();
  ~AddSign() override;
  // Stops the clip, takes it off the frame clock, drops the stage listeners and the clip.
  void destroy();
  const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }

 private:
  void onAdded(platform::Event&);
  void onRemoved(platform::Event&);
  std::shared_ptr<platform::MovieClip> clip_;
};

}  // namespace modules::common
