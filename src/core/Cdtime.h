#pragma once
// A cooldown record: its length and the whole second of the boot clock at which it was set.
#include <cstdint>

namespace core {

class Cdtime {
 public:
  explicit Cdtime(double seconds = 0) { reset(seconds); }
  // cd = the seconds, clamped (CdtimeUtils::clampSeconds); recordTime = the clock in whole seconds, truncated.
  void reset(double seconds);

  std::int32_t cd = 0;
  std::int32_t recordTime = 0;
};

}  // namespace core
