#pragma once
// Stand-ins for the tutorial lessons the lobby starts: each start is recorded as
// "<lesson>.<operation>" until the tutorial itself is built.
#include <string>
#include <vector>

namespace modules::guide {

struct GuideLessons {
  static inline std::vector<std::string> log;
  static void start(const std::string& lesson, const std::string& op) { log.push_back(lesson + "." + op); }
  static void reset() { log.clear(); }
};

}  // namespace modules::guide
