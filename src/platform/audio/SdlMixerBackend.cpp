/*
 * Plays each voice on one of 32 mixer channels; voices_ holds the voice on each channel, with 0
 * for none. start() picks a free channel, decodes the sound on its first play and leaves the
 * channel silent until apply() sets a level. When a voice ends by itself, channelDone() clears its
 * slot and posts the end to the engine. The slots are atomic because that callback can run on the
 * mixer's thread while the other methods search them.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/fs/AppDir.h"
#include "platform/util/Trace.h"

namespace platform::audio {

namespace {
SdlMixerBackend* g_backend = nullptr;  // the mixer's callback has no user pointer

bool openMixer() {
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  return false;
}

std::shared_ptr<void> decode(Sound& s) {
  Mix_Chunk* chunk = nullptr;
  if (s.isFile()) {
    auto bytes = fs::AppDir::read(s.name());
    if (bytes) {
      // The memory stream does not copy the bytes, so they must outlive the load; the 1 makes the
      // loader close the stream, on failure too.
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
    }
  } else if (!s.bytes()->empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(s.bytes()->data(), static_cast<int>(s.bytes()->size()));
    if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
  }
  if (!chunk) return nullptr;
  return std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
}
}  // namespace

SdlMixerBackend::SdlMixerBackend(AudioEngine& engine) : engine_(engine) {
  for (auto& v : voices_) v.store(0);
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    JH_TRACE("audio", "no audio device, trying the dummy driver: ", SDL_GetError());
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  opened_ = openMixer();
  if (!opened_) {
    // A device that exists but will not open: the dummy driver keeps the bookkeeping right.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL reads the driver hint when the audio subsystem starts, which is why the subsystem is
    // shut down first.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) opened_ = openMixer();
  }
  if (!opened_) {
    JH_TRACE("audio", "mixer not opened, sound is off: ", Mix_GetError());
    return;
  }
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  Mix_AllocateChannels(kChannels);
  g_backend = this;
  Mix_ChannelFinished(&SdlMixerBackend::channelDone);
}

SdlMixerBackend::~SdlMixerBackend() {
  if (!opened_) return;
  // Unhooked before the halt, so halting all channels (-1) posts no end notices to the engine.
  Mix_ChannelFinished(nullptr);
  g_backend = nullptr;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
}

void SdlMixerBackend::channelDone(int channel) {
  SdlMixerBackend* b = g_backend;
  if (!b || channel < 0 || channel >= kChannels) return;
  // The exchange takes the voice and frees the slot in one step; a 0 means stop() has already
  // cleared it, and nothing is posted.
  const Voice v = b->voices_[static_cast<std::size_t>(channel)].exchange(0);
  if (v) b->engine_.postEnded(v);
}

int SdlMixerBackend::channelOf(Voice v) const {
  for (int i = 0; i < kChannels; ++i)
    if (voices_[static_cast<std::size_t>(i)].load() == v) return i;
  return -1;
}

bool SdlMixerBackend::start(Voice voice, Sound& sound, int plays) {
  if (!opened_) return false;
  int free = -1;
  for (int i = 0; i < kChannels && free < 0; ++i)
    if (voices_[static_cast<std::size_t>(i)].load() == 0 && !Mix_Playing(i)) free = i;
  if (free < 0) return false;
  // A failed decode is remembered in the Sound, so later plays do not read it again but still take
  // the error path below.
  if (!sound.decoded && !sound.decodeFailed) {
    sound.decoded = decode(sound);
    sound.decodeFailed = !sound.decoded;
  }
  if (!sound.decoded) {
    // The channel exists for the caller; it reports the unreadable sound on the next pass.
    JH_TRACE("audio", "cannot read sound ", sound.name(), ": ", Mix_GetError());
    engine_.postEnded(voice, "cannot read " + sound.name());
    return true;
  }
  // The voice is filed before the channel starts, so even an instant end is reported for it.
  voices_[static_cast<std::size_t>(free)].store(voice);
  Mix_Volume(free, 0);
  // The mixer counts repeats after the first pass: 3 plays give 2 loops, 1 or 0 plays give 0, and
  // a negative count gives -1, endless.
  const int loops = plays < 0 ? -1 : std::max(plays, 1) - 1;
  if (Mix_PlayChannel(free, static_cast<Mix_Chunk*>(sound.decoded.get()), loops) < 0) {
    voices_[static_cast<std::size_t>(free)].store(0);
    return false;
  }
  return true;
}

void SdlMixerBackend::stop(Voice voice) {
  const int ch = channelOf(voice);
  if (ch < 0) return;
  // Cleared before the halt, because halting runs channelDone(), which would otherwise report an
  // end.
  voices_[static_cast<std::size_t>(ch)].store(0);
  Mix_HaltChannel(ch);
}

void SdlMixerBackend::apply(Voice voice, double volume, double pan) {
  const int ch = channelOf(voice);
  if (ch < 0) return;
  // Adding 0.5 rounds to the mixer's 0..128 scale: 0.7 gives 90.1, cut to 90.
  Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5));
  // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, sent as 127 and 255.
  const double l = std::clamp(1.0 - pan, 0.0, 1.0), r = std::clamp(1.0 + pan, 0.0, 1.0);
  Mix_SetPanning(ch, static_cast<Uint8>(l * 255), static_cast<Uint8>(r * 255));
}

}  // namespace platform::audio
