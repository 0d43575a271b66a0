#pragma once
// What the audio engine needs of a mixer. A voice is a ticket number the engine hands out per
// play; the backend reports a voice's end (or a sound it could not read) through
// AudioEngine::postEnded, from any thread.
#include <cstdint>

#include "platform/audio/Sound.h"

namespace platform::audio {

using Voice = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the sound, playing it `plays` times (-1 endless). False when no channel is free.
  virtual bool start(Voice voice, Sound& sound, int plays) = 0;
  virtual void stop(Voice voice) = 0;
  // volume 0..1 (the master volume already applied), pan -1 (left) .. 1 (right).
  virtual void apply(Voice voice, double volume, double pan) = 0;
};

}  // namespace platform::audio
