#pragma once
// Links from the hero screens into the hero temple: the hero book and the breakthrough list
// open over the temple's visit page, and the breakthrough of one hero over the list. Each is one
// wait on the temple's switch; it keeps module names and the hero record only, since the switch
// destroys the screen that started it.
#include <functional>
#include <string>

#include "platform/value/Value.h"

namespace modules::role {

class TempleLinks {
 public:
  static constexpr const char* VISIT = "heroVisit.HeroVisit";
  static void heroBook();
  static void heroBreakList();
  static void heroBreakShow(const platform::Value& hero);
  // Sets the break list's open child page; the break list points it at itself.
  static inline std::function<void(const std::string&)> setBreakListEnterModName = [](const std::string&) {};
  static void reset() { setBreakListEnterModName = [](const std::string&) {}; }
};

}  // namespace modules::role
