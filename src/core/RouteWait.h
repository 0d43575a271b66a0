#pragma once
// "Switch to a screen, then open its page": one wait, owned by no screen, that runs a step at the
// target's events once the target is the module this switch made current and is shown.
//
// A wait ends when its step answers true, at the next module switch after its own (whatever the
// target), at a new switchAndWait and at cancel(). When its own switch does not happen (the target
// is already current, or no such module exists) it is dropped at once and never fires, so no wait
// fires into a later visit of its screen. A target that shows inside the switch (no group to load)
// is heard.
//
// A step reaches screens only through ModuleManager::getModule(name, false) and captures nothing
// of its caller: the switch may destroy whoever started the wait.
#include <functional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace core {

class RouteWait {
 public:
  // True when done; false waits for the next event.
  using Step = std::function<bool()>;

  RouteWait() = delete;

  static void switchAndWait(const std::string& target, Step step, platform::Value args = platform::Value());
  static void switchAndWait(const std::string& target, const std::vector<std::string>& events, Step step,
                            platform::Value args = platform::Value());
  static void cancel();
  static bool pending();
};

}  // namespace core
