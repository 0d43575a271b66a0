#include "core/animation/ScriptClip.h"

#include <stdexcept>

#include "platform/audio/AudioEngine.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace core::animation {

namespace {
platform::TexturePtr firstOf(const std::vector<platform::TexturePtr>& t) {
  if (t.empty()) throw std::invalid_argument("Empty texture array");
  return t.front();
}
}  // namespace

ScriptClip::ScriptClip(const std::vector<platform::TexturePtr>& textures, double fps) : Image(firstOf(textures)) {
  if (!(fps > 0)) throw std::invalid_argument("Invalid fps: " + platform::numberToText(fps));
  defaultFrameDuration_ = 1.0 / fps;
  textures_ = textures;
  const std::size_t n = textures.size();
  sounds_.assign(n, nullptr);
  durations_.assign(n, defaultFrameDuration_);
  startTimes_.resize(n);
  for (std::size_t i = 0; i < n; ++i) startTimes_[i] = static_cast<double>(i) * defaultFrameDuration_;
  functions_.resize(n);
}

void ScriptClip::checkIndex(int frameID) const {
  if (frameID < 0 || frameID >= numFrames()) throw std::invalid_argument("Invalid frame id");
}

void ScriptClip::addFrameFunction(int frame, std::function<void()> fn) {
  if (frame < 1 || frame > static_cast<int>(functions_.size())) throw std::invalid_argument("Invalid frame id");
  functions_[static_cast<std::size_t>(frame - 1)] = std::move(fn);
}

void ScriptClip::clearFrameFunction() {
  for (std::size_t i = 0; i < functions_.size() && i < textures_.size(); ++i) functions_[i] = nullptr;
}

void ScriptClip::addFrame(platform::TexturePtr texture, FrameSound sound, double duration) {
  addFrameAt(numFrames(), std::move(texture), std::move(sound), duration);
}

void ScriptClip::addFrameAt(int frameID, platform::TexturePtr texture, FrameSound sound, double duration) {
  if (frameID < 0 || frameID > numFrames()) throw std::invalid_argument("Invalid frame id");
  if (duration < 0) duration = defaultFrameDuration_;
  const auto at = static_cast<std::ptrdiff_t>(frameID);
  textures_.insert(textures_.begin() + at, std::move(texture));
  sounds_.insert(sounds_.begin() + at, std::move(sound));
  durations_.insert(durations_.begin() + at, duration);
  startTimes_.push_back(0);
  updateStartTimes();
}

void ScriptClip::removeFrameAt(int frameID) {
  checkIndex(frameID);
  if (numFrames() == 1) throw std::logic_error("Movie clip must not be empty");
  const auto at = static_cast<std::ptrdiff_t>(frameID);
  textures_.erase(textures_.begin() + at);
  sounds_.erase(sounds_.begin() + at);
  durations_.erase(durations_.begin() + at);
  startTimes_.pop_back();
  updateStartTimes();
  if (currentFrame_ >= numFrames()) currentFrame_ = numFrames() - 1;
}

platform::TexturePtr ScriptClip::getFrameTexture(int frameID) const {
  checkIndex(frameID);
  return textures_[static_cast<std::size_t>(frameID)];
}

void ScriptClip::setFrameTexture(int frameID, platform::TexturePtr texture) {
  checkIndex(frameID);
  textures_[static_cast<std::size_t>(frameID)] = std::move(texture);
}

FrameSound ScriptClip::getFrameSound(int frameID) const {
  checkIndex(frameID);
  return sounds_[static_cast<std::size_t>(frameID)];
}

void ScriptClip::setFrameSound(int frameID, FrameSound sound) {
  checkIndex(frameID);
  sounds_[static_cast<std::size_t>(frameID)] = std::move(sound);
}

double ScriptClip::getFrameDuration(int frameID) const {
  checkIndex(frameID);
  return durations_[static_cast<std::size_t>(frameID)];
}

void ScriptClip::setFrameDuration(int frameID, double duration) {
  checkIndex(frameID);
  durations_[static_cast<std::size_t>(frameID)] = duration;
  updateStartTimes();
}

void ScriptClip::updateStartTimes() {
  double t = 0;
  for (std::size_t i = 0; i < durations_.size(); ++i) {
    startTimes_[i] = t;
    t += durations_[i];
  }
}

double ScriptClip::totalTime() const {
  if (textures_.empty()) return 0;
  return startTimes_.back() + durations_.back();
}

void ScriptClip::playSound(int frame) {
  const auto& s = sounds_[static_cast<std::size_t>(frame)];
  if (s) platform::audio::AudioEngine::instance().play(s, 1, 1.0);
}

void ScriptClip::stop() {
  playing_ = false;
  if (numFrames() > 0) setCurrentFrame(0);
}

void ScriptClip::setCurrentFrame(int frame) {
  checkIndex(frame);
  currentFrame_ = frame;
  currentTime_ = 0;
  for (int i = 0; i < frame; ++i) currentTime_ += durations_[static_cast<std::size_t>(i)];
  setTexture(textures_[static_cast<std::size_t>(frame)]);
  playSound(frame);
}

void ScriptClip::setFps(double value) {
  if (!(value > 0)) throw std::invalid_argument("Invalid fps: " + platform::numberToText(value));
  const double newDuration = 1.0 / value;
  const double ratio = newDuration / defaultFrameDuration_;
  currentTime_ *= ratio;
  defaultFrameDuration_ = newDuration;
  for (auto& d : durations_) d *= ratio;
  updateStartTimes();
}

void ScriptClip::advanceTime(double passedTime) {
  if (!playing_ || passedTime <= 0 || textures_.empty()) return;
  // The clip may be released by a frame callable or a "complete" listener.
  auto keep = weak_from_this().lock();
  const int previousFrame = currentFrame_;
  double restTime = 0;
  bool breakAfterFrame = false;
  bool dispatchComplete = false;
  const bool hasCompleteListener = hasEventListener(platform::Event::COMPLETE);
  const double total = totalTime();

  if (loop_ && currentTime_ >= total) {
    currentTime_ = 0;
    currentFrame_ = 0;
  }
  if (currentTime_ < total) {
    currentTime_ += passedTime;
    const int finalFrame = numFrames() - 1;
    while (currentTime_ > startTimes_[static_cast<std::size_t>(currentFrame_)] +
                              durations_[static_cast<std::size_t>(currentFrame_)]) {
      if (currentFrame_ == finalFrame) {
        if (loop_ && !hasCompleteListener) {
          currentTime_ -= total;
          currentFrame_ = 0;
        } else {
          breakAfterFrame = true;
          restTime = currentTime_ - total;
          dispatchComplete = hasCompleteListener;
          currentFrame_ = finalFrame;
          currentTime_ = total;
        }
      } else {
        ++currentFrame_;
      }
      const auto f = static_cast<std::size_t>(currentFrame_);
      if (f < functions_.size() && functions_[f]) {
        auto fn = functions_[f];
        fn();
        if (textures_.empty()) return;  // disposed by its own callable
      }
      playSound(currentFrame_);
      if (breakAfterFrame) break;
    }
    if (currentFrame_ == finalFrame && currentTime_ == total) dispatchComplete = hasCompleteListener;
  }
  if (currentFrame_ != previousFrame) setTexture(textures_[static_cast<std::size_t>(currentFrame_)]);
  if (dispatchComplete) dispatchEventWith(platform::Event::COMPLETE);
  if (loop_ && restTime > 0) advanceTime(restTime);
}

void ScriptClip::dispose() {
  for (auto& f : functions_) f = nullptr;
  functions_.clear();
  textures_.clear();
  sounds_.clear();
  durations_.clear();
  startTimes_.clear();
  currentFrame_ = 0;
  currentTime_ = 0;
  Image::dispose();
}

}  // namespace core::animation
