#include "modules/bottommenu/StaminaClock.h"

#include <time.h>

#include <cmath>

#include "platform/runtime/Clock.h"

namespace modules::bottommenu {

namespace {

std::function<std::int64_t()>& source() {
  static std::function<std::int64_t()> s;
  return s;
}

std::int64_t bootSeconds() {
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec);
}

}  // namespace

std::int64_t staminaSeconds() {
  if (source()) return source()();
  const auto& clock = platform::Clock::instance();
  if (clock.isVirtual()) return static_cast<std::int64_t>(std::floor(clock.nowMs() / 1000.0));
  return bootSeconds();
}

void setStaminaSecondsSource(std::function<std::int64_t()> s) { source() = std::move(s); }

}  // namespace modules::bottommenu
