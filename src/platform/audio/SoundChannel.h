#pragma once
// The handle of one playing sound: volume, pan, stop, fades and its end notice. Notices and
// fade steps run on the main loop.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

class AudioEngine;

class SoundChannel {
 public:
  SoundChannel(AudioEngine& engine, Voice voice, std::shared_ptr<Sound> sound)
      : engine_(engine), voice_(voice), sound_(std::move(sound)) {}

  Voice voice() const { return voice_; }
  const std::string& soundName() const { return sound_->name(); }
  bool playing() const { return playing_; }

  double volume() const { return volume_; }
  // Cancels a running volume fade.
  void setVolume(double v);
  double pan() const { return pan_; }
  void setPan(double p);
  // Linear fade to `target` over `seconds` of the runtime clock; `done` runs at the end.
  void fadeTo(double target, double seconds, std::function<void()> done = {});
  bool fading() const { return fadeActive_; }
  // Silences and forgets the voice; no end notice follows.
  void stop();

  // Runs once when the sound has played to its end.
  void onEnd(std::function<void()> f) { onEnd_ = std::move(f); }
  // Runs once when the sound could not be read or decoded.
  void onError(std::function<void(const std::string&)> f) { onError_ = std::move(f); }

 private:
  friend class AudioEngine;
  void stepFade(double nowMs);
  AudioEngine& engine_;
  Voice voice_;
  std::shared_ptr<Sound> sound_;  // kept while it plays
  bool playing_ = true;
  double volume_ = 1.0;
  double pan_ = 0.0;
  bool fadeActive_ = false;
  double fadeFrom_ = 0, fadeTo_ = 0, fadeStartMs_ = 0, fadeMs_ = 0;
  std::function<void()> fadeDone_;
  std::function<void()> onEnd_;
  std::function<void(const std::string&)> onError_;
};

}  // namespace platform::audio
