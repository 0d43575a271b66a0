/*
 * Keeps one time reading that comes from a steady clock or from a value moved by hand. Switching
 * to real time carries the virtual reading over as an offset.
 */
#include "platform/runtime/Clock.h"

#include <cmath>
#include <limits>

#include "platform/util/Trace.h"

namespace platform {

std::int32_t truncToInt32(double v) {
  if (std::isnan(v)) return 0;
  // Both limits fit a double exactly. Casting an out-of-range double is undefined, hence the clamp
  // first.
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  if (v <= lo) return std::numeric_limits<std::int32_t>::min();
  if (v >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(v));
}

Clock& Clock::instance() {
  static Clock c;
  return c;
}

Clock::Clock() : origin_(Steady::now()) {}

double Clock::nowMs() const {
  if (virtual_) return virtualMs_;
  return realOffsetMs_ + std::chrono::duration<double, std::milli>(Steady::now() - origin_).count();
}

std::int32_t Clock::millis32() const { return truncToInt32(nowMs()); }

void Clock::useVirtual(double startMs) {
  virtual_ = true;
  virtualMs_ = startMs;
}

void Clock::useReal() {
  if (!virtual_) return;
  const double at = virtualMs_;
  virtual_ = false;
  // Leaving virtual time at 500 reads 520 after 20 real ms.
  origin_ = Steady::now();
  realOffsetMs_ = at;
}

void Clock::advance(double ms) {
  // The negated test also refuses NaN.
  if (!virtual_ || !(ms >= 0)) {
    JH_TRACE("clock", "advance(", ms, ") ignored", virtual_ ? "" : ": real clock");
    return;
  }
  virtualMs_ += ms;
}

}  // namespace platform
