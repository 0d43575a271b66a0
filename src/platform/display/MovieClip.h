#pragma once
// An image that plays a sequence of textures on the frame clock (add it to a juggler, or call
// advanceTime). Every frame entered by stepping calls frameEntered (subclasses hang per-frame
// callables and sounds there); "complete" is dispatched on the clip when a pass ends and
// something listens. A looping clip without a "complete" listener wraps inside the step.
#include <stdexcept>
#include <vector>

#include "platform/anim/IAnimatable.h"
#include "platform/display/Image.h"

namespace platform {

class MovieClip : public Image, public IAnimatable {
 public:
  // Refuses an empty list ("Empty texture array") and fps not above 0 ("Invalid fps: " + fps)
  // with std::invalid_argument.
  explicit MovieClip(const std::vector<TexturePtr>& textures, double fps = 12);

  // A negative duration means the default one (1 / fps).
  void addFrame(TexturePtr texture, double duration = -1);
  // frameID 0 .. numFrames() ("Invalid frame id" otherwise).
  void addFrameAt(int frameID, TexturePtr texture, double duration = -1);
  // Removing the only frame is refused with std::logic_error.
  void removeFrameAt(int frameID);
  TexturePtr getFrameTexture(int frameID) const;
  void setFrameTexture(int frameID, TexturePtr texture);
  double getFrameDuration(int frameID) const;
  void setFrameDuration(int frameID, double duration);

  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  void stop();

  void advanceTime(double passedTime) override;

  int currentFrame() const { return current_; }
  // Shows that frame from its start; frameShown runs, frameEntered does not.
  void setCurrentFrame(int frameID);
  double fps() const { return 1.0 / defaultDuration_; }
  // Scales every duration and the current time, keeping the frames' proportions.
  void setFps(double fps);
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  int numFrames() const { return static_cast<int>(textures_.size()); }
  double currentTime() const { return currentTime_; }
  double totalTime() const;
  bool isComplete() const { return !loop_ && currentTime_ >= totalTime(); }
  bool isPlaying() const { return playing_ && (loop_ || currentTime_ < totalTime()); }

  void dispose() override;

 protected:
  // A frame entered by stepping (also the last frame again when a pass ends).
  virtual void frameEntered(int /*frame*/) {}
  // A frame chosen through setCurrentFrame or stop.
  virtual void frameShown(int /*frame*/) {}

 private:
  void checkId(int id, int max) const;
  void updateStartTimes();

  std::vector<TexturePtr> textures_;
  std::vector<double> durations_;
  std::vector<double> startTimes_;
  double defaultDuration_;
  double currentTime_ = 0;
  int current_ = 0;
  bool loop_ = true;
  bool playing_ = true;
};

}  // namespace platform
