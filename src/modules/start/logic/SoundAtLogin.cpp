/*
 * Reads the saved music, sound and fight switches and copies them into the global settings,
 * starting the scene music if it is wanted and none is current. apply rereads the file on each
 * call.
 */
#include "modules/start/logic/SoundAtLogin.h"

#include "core/Config.h"
#include "core/Global.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "data/ClientDataManager.h"
#include "platform/value/Json.h"

namespace modules::start::logic {

using platform::Value;

SoundAtLogin::Switches SoundAtLogin::read() {
  Switches s;
  const Value file = data::ClientDataManager::getData(data::ClientDataManager::MUSIC_CONFIG_FILE);
  // A missing, empty or unparsable file leaves the switches at their defaults.
  if (!file.isString() || file.asString().empty()) return s;
  auto parsed = platform::json::parse(file.asString());
  if (!parsed.ok || !parsed.value.isObject()) return s;
  auto on = [&](const char* key) { return parsed.value[key].looseEquals(Value(1)); };
  s.music = on("music");
  s.sound = on("sound");
  s.fight = on("fight");
  return s;
}

SoundAtLogin::Switches SoundAtLogin::apply() {
  const Switches s = read();
  core::SoundName::MusicVolume = s.music ? -1 : 0;
  core::SoundName::SoundVolume = s.sound ? -1 : 0;
  core::Config::fubenFight = s.fight;
  // Music already noted in nowMusic is left alone, so applying the settings again does not restart
  // it.
  if (s.music && core::Global::nowMusic.empty()) {
    core::Global::nowMusic = SCENE_MUSIC;
    core::SoundManager::getInstance().playByPath(SCENE_MUSIC, -1, -1, FADE_IN_S);
  }
  return s;
}

}  // namespace modules::start::logic
