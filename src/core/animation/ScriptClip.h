#pragma once
// A movie clip with an optional sound per frame and a callable per frame (registered by frame
// number from 1) run when playback enters it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/display/MovieClip.h"

namespace core::animation {

using FrameSound = std::shared_ptr<platform::audio::Sound>;

class ScriptClip : public platform::MovieClip {
 public:
  // std::invalid_argument "Empty texture array" or "Invalid fps: " + fps.
  explicit ScriptClip(const std::vector<platform::TexturePtr>& textures, double fps = 12);

  // frame counts from 1, up to the number of frames made with; std::invalid_argument otherwise.
  void addFrameFunction(int frame, std::function<void()> fn);
  void clearFrameFunction();

  // These keep each frame's sound beside its texture.
  void addFrame(platform::TexturePtr texture, FrameSound sound = nullptr, double duration = -1);
  // Inserts before frameID (0 to numFrames); a negative duration is the default one.
  void addFrameAt(int frameID, platform::TexturePtr texture, FrameSound sound = nullptr, double duration = -1);
  // std::logic_error when it is the only frame.
  void removeFrameAt(int frameID);

  FrameSound getFrameSound(int frameID) const;
  void setFrameSound(int frameID, FrameSound sound);

  void dispose() override;

 protected:
  // Entering a frame runs its callable, then plays its sound.
  void frameEntered(int frame) override;
  // Showing a frame plays its sound; its callable does not run.
  void frameShown(int frame) override;

 private:
  void playSound(int frame);

  std::vector<FrameSound> sounds_;
  std::vector<std::function<void()>> functions_;  // slots of the frames made with, by position
};

}  // namespace core::animation
