#pragma once
// The purchase hooks as an edition with a store of its own would receive them, recorded.
#include <string>
#include <vector>

namespace testsupport {

struct PurchaseHooks {
  struct Call {
    std::string hook;
    std::string arg;
  };
  // Plugs the recorder in, with an empty record.
  static void install();
  static const std::vector<Call>& calls();
};

}  // namespace testsupport
