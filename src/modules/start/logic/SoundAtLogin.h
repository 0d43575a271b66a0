#pragma once
// The sound settings of the chosen server, applied at login: a missing, empty or non-object file
// means all on; in a file, a switch is on only when it is 1. Music that should play and does not
// yet starts the scene music, looping, fading in over 3 s.
#include <string>

namespace modules::start::logic {

struct SoundAtLogin {
  static constexpr const char* SCENE_MUSIC = "./sound/SceneMusic.mp3";
  static constexpr double FADE_IN_S = 3;
  struct Switches {
    bool music = true;
    bool sound = true;
    bool fight = true;
  };
  static Switches read();
  static Switches apply();
};

}  // namespace modules::start::logic
