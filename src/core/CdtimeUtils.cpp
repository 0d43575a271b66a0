#include "core/CdtimeUtils.h"

#include "platform/runtime/BootClock.h"
#include "platform/runtime/Clock.h"

namespace core {

std::int32_t CdtimeUtils::cdInt(const Cdtime& t) {
  const double now = platform::bootTime();
  return platform::truncToInt32(static_cast<double>(t.cd) - (now - static_cast<double>(t.recordTime)));
}

}  // namespace core
