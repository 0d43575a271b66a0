/*
 * Stamps a cooldown with its length and start second, from which CdtimeUtils::cdInt works out the
 * rest.
 */
#include "core/Cdtime.h"

#include "core/CdtimeUtils.h"
#include "platform/runtime/BootClock.h"
#include "platform/runtime/Clock.h"

namespace core {

void Cdtime::reset(double seconds) {
  // The clamp's upper limit, 315,360,000, fits in 32 bits, so the cast loses nothing.
  cd = static_cast<std::int32_t>(CdtimeUtils::clampSeconds(seconds));
  recordTime = platform::truncToInt32(platform::bootTime());
}

}  // namespace core
