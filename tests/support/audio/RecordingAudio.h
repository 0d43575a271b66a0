#pragma once
// An audio backend that plays nothing and records everything: starts, stops and every volume
// and pan the engine applies. Tests end voices by hand (the end notice arrives on the next pass).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioEngine.h"

namespace testsupport {

class RecordingAudio : public platform::audio::AudioBackend {
 public:
  struct Voice {
    platform::audio::Voice id = 0;
    std::string sound;
    int plays = 0;
    bool playing = true;
    double volume = 0;  // as last applied (master included)
    double pan = 0;
    std::vector<std::pair<double, double>> volumeLog;  // (clock ms, volume)
  };

  // Installs a fresh recorder as the engine's backend (master volume 1) and returns it.
  static std::shared_ptr<RecordingAudio> install();

  bool start(platform::audio::Voice voice, platform::audio::Sound& sound, int plays) override;
  void stop(platform::audio::Voice voice) override;
  void apply(platform::audio::Voice voice, double volume, double pan) override;

  // The sound plays to its end (or cannot be read, with an error text).
  void end(platform::audio::Voice voice, const std::string& error = {});
  // Voices of a sound name, oldest first.
  std::vector<Voice*> voicesOf(const std::string& sound);
  Voice* last();
  std::vector<Voice*> playing();
  std::size_t started() const { return order_.size(); }

  int freeChannels = 1 << 20;  // set to 0 to refuse every start
  std::vector<std::string> unreadable;  // sound names that fail on start

 private:
  std::map<platform::audio::Voice, Voice> voices_;
  std::vector<platform::audio::Voice> order_;
};

}  // namespace testsupport
