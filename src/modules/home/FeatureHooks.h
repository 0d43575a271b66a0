#pragma once
// What the lobby reaches inside feature screens that are not built yet. Each feature points its
// hook at itself when it exists; until then the defaults do nothing.
#include <functional>
#include <string>

namespace modules::home {

struct FeatureHooks {
  // True once "role.Role" has its screen (_roleUI).
  static inline std::function<bool()> roleViewReady = [] { return false; };
  // Sets _enterModName of the role page's screen.
  static inline std::function<void(const std::string&)> setRoleEnterModName = [](const std::string&) {};
  // gotoLearn of the sect screen.
  static inline std::function<void()> sideGotoLearn = [] {};
  // gotoStudent of the sect screen (the arena's disciples button).
  static inline std::function<void()> sideGotoStudent = [] {};
  // _enterModName of the hero temple's screen; empty while there is no such screen.
  static inline std::function<std::string()> heroTempleChildPage = [] { return std::string(); };
  // PAGE of BuddhistUI.
  static inline int buddhistPage = 0;
  // switchAccount of the battle module.
  static inline std::function<void()> fightSwitchAccount = [] {};
  static void reset() {
    roleViewReady = [] { return false; };
    setRoleEnterModName = [](const std::string&) {};
    sideGotoLearn = [] {};
    sideGotoStudent = [] {};
    heroTempleChildPage = [] { return std::string(); };
    buddhistPage = 0;
    fightSwitchAccount = [] {};
  }
};

}  // namespace modules::home
