#include "modules/gameSet/SoundSettings.h"

#include "core/Config.h"
#include "core/Global.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "data/ClientDataManager.h"
#include "platform/value/Json.h"

namespace modules::gameSet {

using platform::Value;

Value SoundSettings::readFile() {
  const Value file = data::ClientDataManager::getData(data::ClientDataManager::MUSIC_CONFIG_FILE);
  if (file.isString() && !file.asString().empty()) {
    auto parsed = platform::json::parse(file.asString());
    if (parsed.ok && parsed.value.isObject()) return parsed.value;
  }
  return Value::object({{"music", 1}, {"sound", 1}, {"fight", 1}});
}

bool SoundSettings::isOn(const Value& settings, const char* key) { return settings[key].looseEquals(Value(1)); }

void SoundSettings::write(const char* key, bool on) {
  Value settings = readFile();
  settings.set(key, on ? 1 : 0);
  data::ClientDataManager::saveData(data::ClientDataManager::MUSIC_CONFIG_FILE, platform::json::stringify(settings));
}

void SoundSettings::setMusic(bool on) {
  write("music", on);
  if (on) {
    core::SoundName::MusicVolume = -1;
    auto& sound = core::SoundManager::getInstance();
    // A track still filed here was started while music was off and plays silently; replaced, not
    // left looping out of reach under the new one.
    if (!core::Global::nowMusic.empty()) sound.stop(core::Global::nowMusic);
    core::Global::nowMusic = SCENE_MUSIC;
    sound.playByPath(SCENE_MUSIC, -1, -1, FADE_IN_S);
  } else {
    core::SoundName::MusicVolume = 0;
    // nowMusic keeps its value: the track is only faded out.
    if (!core::Global::nowMusic.empty()) core::SoundManager::getInstance().stop(core::Global::nowMusic, FADE_OUT_S);
  }
}

void SoundSettings::setSound(bool on) {
  write("sound", on);
  core::SoundName::SoundVolume = on ? -1 : 0;
}

void SoundSettings::setFight(bool on) {
  write("fight", on);
  core::Config::fubenFight = on;
}

}  // namespace modules::gameSet
