/*
 * Replaces sound output with bookkeeping: start takes a channel and files a voice, apply logs what
 * the engine sets, and stop or end gives the channel back. Voices are kept by id, with a separate
 * list of their start order for the queries. Stopped voices stay in both, so a test can still
 * inspect them.
 */
#include "support/audio/RecordingAudio.h"

#include <algorithm>

#include "platform/runtime/Clock.h"

namespace testsupport {

using platform::audio::AudioEngine;

std::shared_ptr<RecordingAudio> RecordingAudio::install() {
  auto r = std::make_shared<RecordingAudio>();
  AudioEngine::instance().setBackend(r);
  AudioEngine::instance().setMasterVolume(1.0);
  return r;
}

bool RecordingAudio::start(platform::audio::Voice voice, platform::audio::Sound& sound, int plays) {
  if (freeChannels <= 0) return false;
  --freeChannels;
  Voice v;
  v.id = voice;
  v.sound = sound.name();
  v.plays = plays;
  voices_[voice] = v;
  order_.push_back(voice);
  // An unreadable sound still counts as started; the failure comes as an end notice, and the voice
  // holds its channel until stop or end.
  if (std::find(unreadable.begin(), unreadable.end(), sound.name()) != unreadable.end())
    AudioEngine::instance().postEnded(voice, "cannot read " + sound.name());
  return true;
}

void RecordingAudio::stop(platform::audio::Voice voice) {
  auto it = voices_.find(voice);
  // The playing check makes a repeated stop, or a stop after end, return the channel only once.
  if (it != voices_.end() && it->second.playing) {
    it->second.playing = false;
    ++freeChannels;
  }
}

void RecordingAudio::apply(platform::audio::Voice voice, double volume, double pan) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  it->second.pan = pan;
  it->second.volumeLog.emplace_back(platform::Clock::instance().nowMs(), volume);
}

void RecordingAudio::end(platform::audio::Voice voice, const std::string& error) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.playing) return;
  it->second.playing = false;
  ++freeChannels;
  AudioEngine::instance().postEnded(voice, error);
}

// The pointers stay valid when more voices start, because map elements do not move and none are
// erased.
std::vector<RecordingAudio::Voice*> RecordingAudio::voicesOf(const std::string& sound) {
  std::vector<Voice*> out;
  for (auto id : order_)
    if (voices_[id].sound == sound) out.push_back(&voices_[id]);
  return out;
}

RecordingAudio::Voice* RecordingAudio::last() { return order_.empty() ? nullptr : &voices_[order_.back()]; }

std::vector<RecordingAudio::Voice*> RecordingAudio::playing() {
  std::vector<Voice*> out;
  for (auto id : order_)
    if (voices_[id].playing) out.push_back(&voices_[id]);
  return out;
}

}  // namespace testsupport
