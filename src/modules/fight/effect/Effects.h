#pragma once
// The battle's pooled effects as the exit clears them. Keeps the calls it received.
#include <string>
#include <vector>

namespace modules::fight {

class Effects {
 public:
  static void clearAll() { calls().emplace_back("clearAll"); }
  static std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
  }
};

}  // namespace modules::fight
