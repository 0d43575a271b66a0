#pragma once
// SDL2_mixer behind the audio engine. Every sound, music included, is decoded into a chunk and
// played on a mixer channel of its own, so two pieces of music can overlap in a cross-fade
// (the mixer's single music stream cannot). End notices come from the mixer's thread and are
// posted to the engine.
#include <array>
#include <atomic>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

class AudioEngine;

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  explicit SdlMixerBackend(AudioEngine& engine);
  ~SdlMixerBackend() override;

  bool start(Voice voice, Sound& sound, int plays) override;
  void stop(Voice voice) override;
  void apply(Voice voice, double volume, double pan) override;

  bool opened() const { return opened_; }
  // The driver SDL opened ("dummy" when there is no device).
  const std::string& driver() const { return driver_; }

 private:
  static void channelDone(int channel);
  int channelOf(Voice v) const;
  AudioEngine& engine_;
  bool opened_ = false;
  std::string driver_;
  std::array<std::atomic<Voice>, kChannels> voices_{};
};

}  // namespace platform::audio
