/*
 * Reads seconds from the boot clock, or from Clock while that is virtual. bootSeconds() counts
 * from the machine's boot, while bootTime() subtracts the reading taken at program start.
 */
#include "platform/runtime/BootClock.h"

#include <time.h>

#include <cmath>

#include "platform/runtime/Clock.h"

namespace platform {

std::int64_t bootSeconds() {
  const auto& clock = Clock::instance();
  if (clock.isVirtual()) return static_cast<std::int64_t>(std::floor(clock.nowMs() / 1000.0));
  timespec ts{};
  // The fallback still never runs backwards, but on Linux it stops during sleep.
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec);
}

namespace {

double bootNow() {
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Read once, before the first real reading can be asked for.
const double kStartedAt = bootNow();

std::function<double()>& bootTimeSource() {
  static std::function<double()> s;
  return s;
}

}  // namespace

double bootTime() {
  // An installed source wins even over a virtual clock.
  if (bootTimeSource()) return bootTimeSource()();
  const auto& clock = Clock::instance();
  if (clock.isVirtual()) return clock.nowSeconds();
  return bootNow() - kStartedAt;
}

void setBootTimeSource(std::function<double()> source) { bootTimeSource() = std::move(source); }

}  // namespace platform
