/*
 * Keeps sounds and callables in two lists beside the clip's frames and fires them when the
 * playback hooks report a frame. An insertion or removal shifts sounds_ along with the textures,
 * so index n stays the sound of frame n.
 */
#include "core/animation/ScriptClip.h"

#include <stdexcept>

#include "platform/audio/AudioEngine.h"

namespace core::animation {

ScriptClip::ScriptClip(const std::vector<platform::TexturePtr>& textures, double fps)
    : MovieClip(textures, fps), sounds_(textures.size()), functions_(textures.size()) {}

void ScriptClip::addFrameFunction(int frame, std::function<void()> fn) {
  // Frame 1 lands in slot 0: a clip made with three frames takes 1 to 3 and throws for 0 or 4.
  if (frame < 1 || frame > static_cast<int>(functions_.size())) throw std::invalid_argument("Invalid frame id");
  functions_[static_cast<std::size_t>(frame - 1)] = std::move(fn);
}

void ScriptClip::clearFrameFunction() {
  // The slots are emptied but not erased, so addFrameFunction accepts the same frame numbers
  // afterwards.
  for (auto& f : functions_) f = nullptr;
}

void ScriptClip::addFrame(platform::TexturePtr texture, FrameSound sound, double duration) {
  addFrameAt(numFrames(), std::move(texture), std::move(sound), duration);
}

void ScriptClip::addFrameAt(int frameID, platform::TexturePtr texture, FrameSound sound, double duration) {
  // The base goes first: if it throws, sounds_ is still unchanged and matches the textures.
  MovieClip::addFrameAt(frameID, std::move(texture), duration);
  sounds_.insert(sounds_.begin() + frameID, std::move(sound));
}

void ScriptClip::removeFrameAt(int frameID) {
  MovieClip::removeFrameAt(frameID);
  sounds_.erase(sounds_.begin() + frameID);
}

FrameSound ScriptClip::getFrameSound(int frameID) const {
  getFrameTexture(frameID);  // the same frame id check
  return sounds_[static_cast<std::size_t>(frameID)];
}

void ScriptClip::setFrameSound(int frameID, FrameSound sound) {
  getFrameTexture(frameID);
  sounds_[static_cast<std::size_t>(frameID)] = std::move(sound);
}

// Here frame counts from 0, so the callable added for frame 3 runs on entering 2.
void ScriptClip::frameEntered(int frame) {
  const auto f = static_cast<std::size_t>(frame);
  if (f < functions_.size() && functions_[f]) {
    auto fn = functions_[f];  // the callable may clear or replace itself
    fn();
    if (numFrames() == 0) return;  // disposed by its own callable
  }
  playSound(frame);
}

void ScriptClip::frameShown(int frame) { playSound(frame); }

void ScriptClip::playSound(int frame) {
  const auto f = static_cast<std::size_t>(frame);
  // A null entry is a frame without sound.
  if (f < sounds_.size() && sounds_[f]) platform::audio::AudioEngine::instance().play(sounds_[f], 1, 1.0);
}

void ScriptClip::dispose() {
  functions_.clear();
  sounds_.clear();
  MovieClip::dispose();
}

}  // namespace core::animation
