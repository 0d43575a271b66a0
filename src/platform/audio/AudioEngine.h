#pragma once
// The app's sound: plays sounds on channels, keeps the master volume, and delivers the
// backend's end notices and the fade steps on the main loop (a poll step of the loop).
// Without an installed backend it opens the SDL mixer backend, which falls back to the
// dummy audio driver when no device opens, so bookkeeping is the same with or without sound.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundChannel.h"

namespace platform::audio {

class AudioEngine {
 public:
  static AudioEngine& instance();

  // Replaces the backend; channels of the old one are forgotten without notices.
  void setBackend(std::shared_ptr<AudioBackend> backend);
  AudioBackend& backend();

  // The sound played `plays` times (-1 endless) at `volume`; null when no channel is free.
  std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, int plays, double volume, double pan = 0);
  std::size_t activeChannels() const { return channels_.size(); }

  double masterVolume() const { return master_; }
  void setMasterVolume(double v);
  void fadeMasterVolume(double target, double seconds);

  // Thread-safe: the backend's report that a voice ended (error empty) or failed.
  void postEnded(Voice voice, std::string error = {});
  // Delivers posted notices and steps fades; the loop calls it every pass.
  void pump();

 private:
  friend class SoundChannel;
  AudioEngine();
  ~AudioEngine();
  void applyVolume(SoundChannel& c);
  void applyAll();
  void forget(Voice v);

  std::shared_ptr<AudioBackend> backend_;
  std::map<Voice, std::shared_ptr<SoundChannel>> channels_;
  Voice nextVoice_ = 0;
  double master_ = 1.0;
  bool masterFade_ = false;
  double masterFrom_ = 0, masterTo_ = 0, masterStartMs_ = 0, masterMs_ = 0;
  std::mutex postedLock_;
  std::vector<std::pair<Voice, std::string>> posted_;
};

}  // namespace platform::audio
