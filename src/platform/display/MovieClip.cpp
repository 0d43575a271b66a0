/*
 * Plays a list of textures by time, showing one at a time through the base image. textures_,
 * durations_ and startTimes_ run in parallel, so edits to the frames must end with
 * updateStartTimes. advanceTime moves currentTime_, steps current_ until the frame covers that
 * time, then sets the texture and sends "complete". Disposal empties the lists, and advanceTime
 * looks for that after running outside code.
 */
#include "platform/display/MovieClip.h"

#include "platform/value/Value.h"

namespace platform {

namespace {
std::string invalidFps(double fps) { return "Invalid fps: " + Value(fps).toText(); }
}  // namespace

MovieClip::MovieClip(const std::vector<TexturePtr>& textures, double fps)
    : Image(textures.empty() ? nullptr : textures.front()) {
  if (textures.empty()) throw std::invalid_argument("Empty texture array");
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(fps > 0)) throw std::invalid_argument(invalidFps(fps));
  defaultDuration_ = 1.0 / fps;
  textures_ = textures;
  durations_.assign(textures.size(), defaultDuration_);
  updateStartTimes();
}

void MovieClip::checkId(int id, int max) const {
  if (id < 0 || id > max) throw std::invalid_argument("Invalid frame id");
}

// Each start is the sum of the durations before it: 0.1, 0.2, 0.1 give 0, 0.1, 0.3, and totalTime
// then adds the last duration for 0.4.
void MovieClip::updateStartTimes() {
  startTimes_.resize(durations_.size());
  double t = 0;
  for (std::size_t i = 0; i < durations_.size(); ++i) {
    startTimes_[i] = t;
    t += durations_[i];
  }
}

double MovieClip::totalTime() const { return startTimes_.empty() ? 0 : startTimes_.back() + durations_.back(); }

void MovieClip::addFrame(TexturePtr texture, double duration) { addFrameAt(numFrames(), std::move(texture), duration); }

void MovieClip::addFrameAt(int id, TexturePtr texture, double duration) {
  // One past the last frame is allowed here, for appending; the other methods stop at numFrames()
  // - 1.
  checkId(id, numFrames());
  if (duration < 0) duration = defaultDuration_;
  textures_.insert(textures_.begin() + id, std::move(texture));
  durations_.insert(durations_.begin() + id, duration);
  updateStartTimes();
}

void MovieClip::removeFrameAt(int id) {
  checkId(id, numFrames() - 1);
  if (numFrames() == 1) throw std::logic_error("Movie clip must not be empty");
  textures_.erase(textures_.begin() + id);
  durations_.erase(durations_.begin() + id);
  updateStartTimes();
  // Keeps current_ a valid index when the list shrinks below it.
  if (current_ >= numFrames()) current_ = numFrames() - 1;
}

TexturePtr MovieClip::getFrameTexture(int id) const {
  checkId(id, numFrames() - 1);
  return textures_[id];
}

void MovieClip::setFrameTexture(int id, TexturePtr texture) {
  checkId(id, numFrames() - 1);
  textures_[id] = std::move(texture);
  if (id == current_) setTexture(textures_[id]);
}

double MovieClip::getFrameDuration(int id) const {
  checkId(id, numFrames() - 1);
  return durations_[id];
}

void MovieClip::setFrameDuration(int id, double duration) {
  checkId(id, numFrames() - 1);
  durations_[id] = duration;
  updateStartTimes();
}

void MovieClip::stop() {
  playing_ = false;
  // A disposed clip has no frame to go back to; owners stop clips on their way out.
  if (!textures_.empty()) setCurrentFrame(0);
}

void MovieClip::setCurrentFrame(int id) {
  checkId(id, numFrames() - 1);
  current_ = id;
  currentTime_ = startTimes_[id];
  setTexture(textures_[id]);
  frameShown(id);
}

void MovieClip::setFps(double fps) {
  if (!(fps > 0)) throw std::invalid_argument(invalidFps(fps));
  // Going from 12 to 24 fps gives 0.5, so a frame of 0.5 seconds lasts 0.25, and the position
  // within the clip stays the same in proportion.
  const double ratio = (1.0 / fps) / defaultDuration_;
  currentTime_ *= ratio;
  for (double& d : durations_) d *= ratio;
  defaultDuration_ = 1.0 / fps;
  updateStartTimes();
}

void MovieClip::advanceTime(double passedTime) {
  if (!playing_ || !(passedTime > 0) || textures_.empty()) return;
  // A frame hook or a "complete" listener may release the clip.
  const auto keep = weak_from_this().lock();
  const int previousFrame = current_;
  double restTime = 0;
  bool breakAfterFrame = false;
  bool dispatchComplete = false;
  // Read once, so a listener added by a frame hook does not change how this step treats the end.
  const bool hasCompleteListener = hasEventListener(Event::COMPLETE);
  const double total = totalTime();

  // The last pass ended exactly at the total, where the time was left for "complete"; a looping
  // clip starts over from there.
  if (loop_ && currentTime_ >= total) {
    currentTime_ = 0;
    current_ = 0;
  }
  if (currentTime_ < total) {
    currentTime_ += passedTime;
    const int finalFrame = numFrames() - 1;
    while (currentTime_ > startTimes_[current_] + durations_[current_]) {
      if (current_ == finalFrame) {
        if (loop_ && !hasCompleteListener) {
          // Wraps inside the step and keeps the excess: with a total of 0.4, a time of 0.5 goes on
          // at 0.1 from frame 0, and the loop steps on from there.
          currentTime_ -= total;
          current_ = 0;
        } else {
          breakAfterFrame = true;
          // The time is held at the end so that listeners of "complete" see a finished pass. The
          // excess waits in restTime: 0.5 against a total of 0.4 leaves 0.1.
          restTime = currentTime_ - total;
          dispatchComplete = hasCompleteListener;
          current_ = finalFrame;
          currentTime_ = total;
        }
      } else {
        ++current_;
      }
      frameEntered(current_);
      if (textures_.empty()) return;  // disposed from inside the frame hook
      if (breakAfterFrame) break;
    }
    // The loop's test is strict, so a time that lands exactly on the end does not enter it and is
    // caught here.
    if (current_ == finalFrame && currentTime_ == total) dispatchComplete = hasCompleteListener;
  }
  // Set once after all steps, so frames passed over in a long step are entered but their textures
  // are not set.
  if (current_ != previousFrame) setTexture(textures_[current_]);
  if (dispatchComplete) dispatchEventWith(Event::COMPLETE);
  // Plays the excess after "complete". The call wraps to frame 0 first, and returns at once if a
  // listener paused the clip; without looping the excess is dropped.
  if (loop_ && restTime > 0 && !textures_.empty()) advanceTime(restTime);
}

void MovieClip::dispose() {
  textures_.clear();
  durations_.clear();
  startTimes_.clear();
  playing_ = false;
  Image::dispose();
}

}  // namespace platform
