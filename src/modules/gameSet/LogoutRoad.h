#pragma once
// The logout: the client goes back to the login screen with the state of the login reset, in this
// order: socket closed (silently), dungeon progress forgotten, the battle's account textures
// dropped, the HUD marked for showing again and destroyed, the hero-visit place forgotten, the
// connection-lost watcher stopped, six lessons idle, the events glow back, the login screen.
#include <functional>
#include <string>

namespace modules::gameSet {

struct LogoutRoad {
  // Each step's name as it runs (tests).
  static inline std::function<void(const std::string&)> onStep;
  static void run();
};

}  // namespace modules::gameSet
