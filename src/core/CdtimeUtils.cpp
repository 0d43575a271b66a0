/*
 * Computes what is left of a cooldown from the boot clock on each call, and bounds incoming
 * seconds.
 */
#include "core/CdtimeUtils.h"

#include "platform/runtime/BootClock.h"
#include "platform/runtime/Clock.h"

namespace core {

std::int32_t CdtimeUtils::cdInt(const Cdtime& t) {
  const double now = platform::bootTime();
  // With cd 10 set at 100, a clock of 110.5 gives -0.5, truncated to 0 and not yet over; 111 gives
  // -1, which cdOver takes as over.
  return platform::truncToInt32(static_cast<double>(t.cd) - (now - static_cast<double>(t.recordTime)));
}

std::int64_t CdtimeUtils::clampSeconds(double seconds) {
  if (!(seconds > 0)) return 0;  // NaN too
  if (seconds >= static_cast<double>(MAX_SECONDS)) return MAX_SECONDS;
  return static_cast<std::int64_t>(seconds);
}

}  // namespace core
