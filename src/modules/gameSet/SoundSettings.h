#pragma once
// The per-server sound settings file {music, sound, fight} (1 on, 0 off) and the three switches of
// the settings screen. A missing, empty or non-object file reads as all on; in a file a key counts
// as on only when it is 1. Each change writes the whole object back.
#include <string>

#include "platform/value/Value.h"

namespace modules::gameSet {

struct SoundSettings {
  static constexpr const char* SCENE_MUSIC = "./sound/SceneMusic.mp3";
  static constexpr double FADE_IN_S = 3;
  static constexpr double FADE_OUT_S = 1;

  // The file's object, or {music 1, sound 1, fight 1} when there is none.
  static platform::Value readFile();
  static bool isOn(const platform::Value& settings, const char* key);
  // A switch changed: sets the key, applies it, writes the file.
  static void setMusic(bool on);
  static void setSound(bool on);
  static void setFight(bool on);

 private:
  static void write(const char* key, bool on);
};

}  // namespace modules::gameSet
