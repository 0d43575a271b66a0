/*
 * Hands out a numbered voice per play, keeps its channel while it sounds, and passes volume and
 * pan to a replaceable mixer backend. Ends and read errors may be posted from other threads; they
 * wait in a locked queue until the poll step registered by the constructor drains it, runs the
 * callbacks and then advances the master and channel fades. Stored volumes stay unscaled, and the
 * master volume is multiplied in when they are sent to the backend.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>

#include "platform/audio/SdlMixerBackend.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/PollRegistry.h"

namespace platform::audio {

AudioEngine& AudioEngine::instance() {
  static AudioEngine e;
  return e;
}

AudioEngine::AudioEngine() {
  PollRegistry::instance().add([this] { pump(); });
}

// At exit: dropping a channel may free a sound still playing, and the mixer reports that end
// at once, so the notice queue must outlive the channels; the backend goes before the queue too.
AudioEngine::~AudioEngine() {
  channels_.clear();
  backend_.reset();
}

// Drops the playing channels silently: their end, error and fade callbacks are cleared, not
// called. With null, the next use of backend() creates the SDL mixer one.
void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend) {
  for (auto& [v, c] : channels_) {
    c->playing_ = false;
    c->onEnd_ = {};
    c->onError_ = {};
    c->fadeActive_ = false;
    c->fadeDone_ = {};
  }
  channels_.clear();
  {
    std::lock_guard<std::mutex> g(postedLock_);
    posted_.clear();
  }
  backend_ = std::move(backend);
}

AudioBackend& AudioEngine::backend() {
  if (!backend_) backend_ = std::make_shared<SdlMixerBackend>(*this);
  return *backend_;
}

std::shared_ptr<SoundChannel> AudioEngine::play(const std::shared_ptr<Sound>& sound, int plays, double volume,
                                                double pan) {
  if (!sound) return nullptr;
  const Voice v = ++nextVoice_;
  auto c = std::make_shared<SoundChannel>(*this, v, sound);
  c->volume_ = std::clamp(volume, 0.0, 1.0);
  c->pan_ = std::clamp(pan, -1.0, 1.0);
  channels_[v] = c;
  if (!backend().start(v, *sound, plays)) {
    channels_.erase(v);
    return nullptr;
  }
  if (c->playing_) applyVolume(*c);
  return c;
}

void AudioEngine::applyVolume(SoundChannel& c) { backend().apply(c.voice_, c.volume_ * master_, c.pan_); }

void AudioEngine::applyAll() {
  for (auto& [v, c] : channels_) applyVolume(*c);
}

void AudioEngine::setMasterVolume(double v) {
  masterFade_ = false;
  master_ = std::clamp(v, 0.0, 1.0);
  applyAll();
}

void AudioEngine::fadeMasterVolume(double target, double seconds) {
  // Zero, negative and NaN durations set the volume at once, so pump() never divides by a zero
  // masterMs_.
  if (!(seconds > 0)) return setMasterVolume(target);
  masterFade_ = true;
  // Starting from the present level lets a new fade replace a running one without a jump.
  masterFrom_ = master_;
  masterTo_ = std::clamp(target, 0.0, 1.0);
  masterStartMs_ = Clock::instance().nowMs();
  masterMs_ = seconds * 1000.0;
}

void AudioEngine::forget(Voice v) { channels_.erase(v); }

void AudioEngine::postEnded(Voice voice, std::string error) {
  std::lock_guard<std::mutex> g(postedLock_);
  posted_.emplace_back(voice, std::move(error));
}

void AudioEngine::pump() {
  std::vector<std::pair<Voice, std::string>> now;
  {
    std::lock_guard<std::mutex> g(postedLock_);
    // Swapping under the lock leaves callbacks to run unlocked; an end posted meanwhile waits for
    // the next pump.
    now.swap(posted_);
  }
  for (auto& [voice, error] : now) {
    auto it = channels_.find(voice);
    if (it == channels_.end()) continue;  // stopped meanwhile
    auto c = it->second;
    // The channel leaves the map, and its callbacks are moved out, before either runs, so a
    // callback may start or stop sounds.
    channels_.erase(it);
    c->playing_ = false;
    c->fadeActive_ = false;
    c->fadeDone_ = {};
    auto onEnd = std::move(c->onEnd_);
    auto onError = std::move(c->onError_);
    c->onEnd_ = {};
    c->onError_ = {};
    if (error.empty()) {
      if (onEnd) onEnd();
    } else if (onError) {
      onError(error);
    }
  }
  const double nowMs = Clock::instance().nowMs();
  if (masterFade_) {
    const double t = std::clamp((nowMs - masterStartMs_ + 1e-6) / masterMs_, 0.0, 1.0);
    // From 1.0 to 0.2 over 2 s, t is 0.25 after 500 ms and the master 0.8; a channel at 0.5 is
    // then sent as 0.4.
    master_ = masterFrom_ + (masterTo_ - masterFrom_) * t;
    if (t >= 1.0) masterFade_ = false;
    applyAll();
  }
  // A fade's done step may stop channels: walk a snapshot.
  std::vector<std::shared_ptr<SoundChannel>> fading;
  for (auto& [v, c] : channels_)
    if (c->fadeActive_) fading.push_back(c);
  for (auto& c : fading) c->stepFade(nowMs);
}

}  // namespace platform::audio
