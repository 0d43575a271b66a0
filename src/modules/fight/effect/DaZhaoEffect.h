#pragma once
// The big-move cut-in as the exit destroys it. Keeps the calls it received.
#include <string>
#include <vector>

namespace modules::fight {

class DaZhaoEffect {
 public:
  void destroy() { calls.emplace_back("destroy"); }
  std::vector<std::string> calls;
};

}  // namespace modules::fight
