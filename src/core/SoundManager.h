#pragma once
// Plays music and effects: files by path, sound definitions of the fight package ("Fight_1")
// by name. Each name records the channel last played under it, so callers can stop it, change
// its volume or ask whether it plays; volumes fade over seconds of the runtime clock.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/package/Package.h"
#include "platform/signal/Callback.h"

namespace core {

using SoundCallback = platform::Callback<>;
using SoundChannelPtr = std::shared_ptr<platform::audio::SoundChannel>;

class SoundManager {
 public:
  static SoundManager& getInstance();

  double defaultVolume = 1;
  std::map<std::string, SoundChannelPtr> activeSound;
  std::map<std::string, SoundCallback> activeCallback;

  // loop: the play count, -1 endless; volume -1: defaultVolume; len: fade-in seconds.
  void playByPath(const std::string& path, int loop = 1, double volume = -1, double len = 0,
                  const SoundCallback& callback = {});
  void playByName(const std::string& name, int loop = 1, double volume = -1, double len = 0,
                  const SoundCallback& callback = {}, bool isReplace = true);
  // Forgets the name's channel and callable; the channel stops at once or fades out over len.
  void stop(const std::string& name, double len = 0);
  void stopAll(double len = 0);
  bool isPlaying(const std::string& name) const { return activeSound.count(name) != 0; }
  SoundChannelPtr getActiveChannel(const std::string& name) const;
  void setVolume(const std::string& name, double volume, double len = 0);
  // The pan is set at once whatever len says.
  void setPan(const std::string& name, double pan, double len = 0);
  void setGlobalVolume(double volume, double len = 0);

  // Forgets every record (a fresh run; tests).
  void reset();

 private:
  SoundManager() = default;
  void play(const std::string& name, const std::shared_ptr<platform::audio::Sound>& sound, int loop, double volume,
            double len, const SoundCallback& callback);
  void ended(const std::string& name);
  std::shared_ptr<platform::audio::Sound> definitionSound(const std::string& name,
                                                          const std::shared_ptr<const platform::package::Definition>& d);

  // Decoded once per file and per definition.
  std::map<std::string, std::shared_ptr<platform::audio::Sound>> files_;
  std::map<std::string, std::pair<std::weak_ptr<const platform::package::Definition>,
                                  std::shared_ptr<platform::audio::Sound>>>
      definitions_;
};

}  // namespace core
