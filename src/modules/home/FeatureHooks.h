#pragma once
// Calls across features that reach into another screen's own type (its page field, its
// gotoLearn): made directly, the caller would include that feature, and the lobby, the battle
// result and the tasks would sit on top of the role, sect, temple and battle features. Each
// feature points its hooks at itself when its factory is registered; without it (a test, a
// build that lacks it) the defaults do nothing.
#include <functional>
#include <string>

namespace modules::home {

struct FeatureHooks {
  // True once "role.Role" has its screen (_roleUI). Set by the hero pages; read by the lobby and the defeat page.
  static inline std::function<bool()> roleViewReady = [] { return false; };
  // Sets _enterModName of the role page's screen (a field of role::RoleUI).
  static inline std::function<void(const std::string&)> setRoleEnterModName = [](const std::string&) {};
  // gotoLearn of the sect screen (the lobby's showcase route).
  static inline std::function<void()> sideGotoLearn = [] {};
  // gotoStudent of the sect screen (the arena's disciples button).
  static inline std::function<void()> sideGotoStudent = [] {};
  // _enterModName of the hero temple's screen; empty while there is no such screen. Read by the
  // role page's temple links and the defeat page.
  static inline std::function<std::string()> heroTempleChildPage = [] { return std::string(); };
  // PAGE of BuddhistUI, which aliases it; written by the friends, tasks, lobby and tutorial before they open it.
  static inline int buddhistPage = 0;
  // switchAccount of the battle module (the logout road).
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
