#pragma once
// An image that plays a sequence of textures at a frame rate, with an optional sound per frame
// and a callable per frame (registered by frame number from 1) run when playback enters it.
// Advanced by the frame clock; "complete" is dispatched on the clip when a pass ends and
// something listens for it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/IAnimatable.h"
#include "platform/audio/Sound.h"
#include "platform/display/Image.h"

namespace core::animation {

using FrameSound = std::shared_ptr<platform::audio::Sound>;

class ScriptClip : public platform::Image, public platform::IAnimatable {
 public:
  // std::invalid_argument "Empty texture array" or "Invalid fps: " + fps.
  explicit ScriptClip(const std::vector<platform::TexturePtr>& textures, double fps = 12);

  // frame counts from 1, up to the number of frames made with; std::invalid_argument otherwise.
  void addFrameFunction(int frame, std::function<void()> fn);
  void clearFrameFunction();

  void addFrame(platform::TexturePtr texture, FrameSound sound = nullptr, double duration = -1);
  // Inserts before frameID (0 to numFrames); a negative duration is the default one.
  void addFrameAt(int frameID, platform::TexturePtr texture, FrameSound sound = nullptr, double duration = -1);
  // std::logic_error when it is the only frame.
  void removeFrameAt(int frameID);

  platform::TexturePtr getFrameTexture(int frameID) const;
  void setFrameTexture(int frameID, platform::TexturePtr texture);
  FrameSound getFrameSound(int frameID) const;
  void setFrameSound(int frameID, FrameSound sound);
  double getFrameDuration(int frameID) const;
  void setFrameDuration(int frameID, double duration);

  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  void stop();

  void advanceTime(double passedTime) override;

  int currentFrame() const { return currentFrame_; }
  // Shows the frame and plays its sound; its callable does not run.
  void setCurrentFrame(int frame);
  double fps() const { return 1.0 / defaultFrameDuration_; }
  // Scales the current time and every duration.
  void setFps(double value);
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  int numFrames() const { return static_cast<int>(textures_.size()); }
  double currentTime() const { return currentTime_; }
  double totalTime() const;
  bool isComplete() const { return !loop_ && currentTime_ >= totalTime(); }
  bool isPlaying() const { return playing_ && (loop_ || currentTime_ < totalTime()); }

  void dispose() override;

 private:
  void checkIndex(int frameID) const;
  void updateStartTimes();
  void playSound(int frame);

  std::vector<platform::TexturePtr> textures_;
  std::vector<FrameSound> sounds_;
  std::vector<double> durations_;
  std::vector<double> startTimes_;
  std::vector<std::function<void()>> functions_;  // slots of the frames made with
  double defaultFrameDuration_;
  double currentTime_ = 0;
  int currentFrame_ = 0;
  bool loop_ = true;
  bool playing_ = true;
};

}  // namespace core::animation
