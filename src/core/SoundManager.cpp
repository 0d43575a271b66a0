/*
 * Turns a path or definition name into a decoded sound, starts it on the audio engine and records
 * the channel under that same string. Both play entry points end in play, which settles loop and
 * volume and ties the channel's end and error back to the records. Stopping, volume and pan look
 * the name up there, so they reach only the channel recorded last. Decoded sounds are cached
 * separately and outlive a stop.
 */
#include "core/SoundManager.h"

#include "core/ResourceManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/util/Trace.h"

namespace core {

using platform::audio::AudioEngine;
using platform::audio::Sound;

SoundManager& SoundManager::getInstance() {
  static SoundManager m;
  return m;
}

void SoundManager::playByPath(const std::string& path, int loop, double volume, double len,
                              const SoundCallback& callback) {
  auto& s = files_[path];
  if (!s) s = Sound::fromFile(path);
  play(path, s, loop, volume, len, callback);
}

void SoundManager::playByName(const std::string& name, int loop, double volume, double len,
                              const SoundCallback& callback, bool isReplace) {
  if (!isReplace && activeSound.count(name)) return;
  ResContent r = ResourceManager::getReourece("Fight_1", name);
  if (!r.definition || r.definition->kind != "sound") return;
  play(name, definitionSound(name, r.definition), loop, volume, len, callback);
}

std::shared_ptr<Sound> SoundManager::definitionSound(const std::string& name,
                                                     const std::shared_ptr<const platform::package::Definition>& d) {
  auto& slot = definitions_[name];
  // Decodes again when the name now resolves to a different definition object. The weak pointer
  // allows that comparison without this cache itself keeping the definition alive.
  if (slot.first.lock() != d || !slot.second) slot = {d, Sound::fromBytes(name, d->data)};
  return slot.second;
}

void SoundManager::play(const std::string& name, const std::shared_ptr<Sound>& sound, int loop, double volume,
                        double len, const SoundCallback& callback) {
  const bool endless = loop == -1 || loop == 2147483647;
  const double target = volume == -1 ? defaultVolume : volume;
  // With volume -1, defaultVolume 1 and len 2, the channel starts at 0 and the fade at the end
  // raises it to 1 over two seconds.
  SoundChannelPtr ch = AudioEngine::instance().play(sound, endless ? -1 : loop, len > 0 ? 0.0 : target);
  if (!ch) return;  // no device or no free channel: nothing is recorded
  if (loop != 0 && loop != -1) ch->onEnd([this, name] { ended(name); });
  ch->onError([this, name](const std::string& e) {
    JH_TRACE("sound", "cannot play ", name, ": ", e);
    activeSound.erase(name);
  });
  // An earlier channel of the name plays on, out of reach.
  activeSound[name] = ch;
  if (callback.valid()) activeCallback[name] = callback;
  if (len > 0) ch->fadeTo(target, len);
}

void SoundManager::ended(const std::string& name) {
  activeSound.erase(name);
  auto it = activeCallback.find(name);
  if (it == activeCallback.end()) return;
  // Copied and erased before the call, because the callback may play the same name again and
  // record a new callback, which a later erase would remove.
  SoundCallback cb = it->second;
  activeCallback.erase(it);
  cb();
}

void SoundManager::stop(const std::string& name, double len) {
  auto it = activeSound.find(name);
  if (it == activeSound.end()) return;
  SoundChannelPtr ch = it->second;
  activeSound.erase(it);
  // Dropped before the channel stops, so an end reported because of the stop finds no callback to
  // run.
  activeCallback.erase(name);
  if (len > 0) {
    // A strong pointer captured in the channel's own fade callback could keep the channel alive
    // through itself.
    std::weak_ptr<platform::audio::SoundChannel> weak = ch;
    ch->fadeTo(0, len, [weak] {
      if (auto c = weak.lock()) c->stop();
    });
  } else {
    ch->stop();
  }
}

void SoundManager::stopAll(double len) {
  // The names are copied first because stop erases from activeSound, which would invalidate the
  // iterator of a direct loop.
  std::vector<std::string> names;
  for (auto& [n, c] : activeSound) names.push_back(n);
  for (auto& n : names) stop(n, len);
}

SoundChannelPtr SoundManager::getActiveChannel(const std::string& name) const {
  auto it = activeSound.find(name);
  return it == activeSound.end() ? nullptr : it->second;
}

void SoundManager::setVolume(const std::string& name, double volume, double len) {
  auto ch = getActiveChannel(name);
  if (!ch) return;
  if (len > 0)
    ch->fadeTo(volume, len);
  else
    ch->setVolume(volume);
}

void SoundManager::setPan(const std::string& name, double pan, double) {
  if (auto ch = getActiveChannel(name)) ch->setPan(pan);
}

void SoundManager::setGlobalVolume(double volume, double len) {
  if (len > 0)
    AudioEngine::instance().fadeMasterVolume(volume, len);
  else
    AudioEngine::instance().setMasterVolume(volume);
}

void SoundManager::reset() {
  activeSound.clear();
  activeCallback.clear();
  files_.clear();
  definitions_.clear();
  defaultVolume = 1;
}

}  // namespace core
