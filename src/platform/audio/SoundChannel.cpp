/*
 * Keeps a sound's volume, pan and fade, and passes changes on through the engine while it plays.
 * fadeTo() records the start, target and clock time; stepFade() computes the volume from them, so
 * a late step still lands on the right value.
 */
#include "platform/audio/SoundChannel.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/runtime/Clock.h"

namespace platform::audio {

void SoundChannel::setVolume(double v) {
  fadeActive_ = false;
  fadeDone_ = {};
  volume_ = std::clamp(v, 0.0, 1.0);
  if (playing_) engine_.applyVolume(*this);
}

void SoundChannel::setPan(double p) {
  pan_ = std::clamp(p, -1.0, 1.0);
  if (playing_) engine_.applyVolume(*this);
}

void SoundChannel::fadeTo(double target, double seconds, std::function<void()> done) {
  // Written as a negation so that NaN, like zero or less, sets the volume at once.
  if (!(seconds > 0)) {
    setVolume(target);
    if (done) done();
    return;
  }
  fadeActive_ = true;
  // A fade begun during another starts from the volume reached so far; the earlier callback is
  // dropped unrun.
  fadeFrom_ = volume_;
  fadeTo_ = std::clamp(target, 0.0, 1.0);
  fadeStartMs_ = Clock::instance().nowMs();
  fadeMs_ = seconds * 1000.0;
  fadeDone_ = std::move(done);
}

void SoundChannel::stepFade(double nowMs) {
  if (!fadeActive_) return;
  // A fade that is due within a microsecond counts as done (frame times add up inexactly).
  const double t = std::clamp((nowMs - fadeStartMs_ + 1e-6) / fadeMs_, 0.0, 1.0);
  volume_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
  if (playing_) engine_.applyVolume(*this);
  if (t >= 1.0) {
    fadeActive_ = false;
    // Moved out first, so the callback can start a new fade without its state being overwritten
    // here.
    auto done = std::move(fadeDone_);
    fadeDone_ = {};
    if (done) done();
  }
}

void SoundChannel::stop() {
  if (!playing_) return;
  playing_ = false;
  fadeActive_ = false;
  fadeDone_ = {};
  onEnd_ = {};
  onError_ = {};
  engine_.backend().stop(voice_);
  engine_.forget(voice_);
}

}  // namespace platform::audio
