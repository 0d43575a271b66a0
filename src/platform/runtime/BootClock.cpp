#include "platform/runtime/BootClock.h"

#include <time.h>

#include <cmath>

#include "platform/runtime/Clock.h"

namespace platform {

std::int64_t bootSeconds() {
  const auto& clock = Clock::instance();
  if (clock.isVirtual()) return static_cast<std::int64_t>(std::floor(clock.nowMs() / 1000.0));
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec);
}

}  // namespace platform
