#include "core/Cdtime.h"

#include "platform/runtime/BootClock.h"
#include "platform/runtime/Clock.h"

namespace core {

void Cdtime::reset(double seconds) {
  cd = platform::truncToInt32(seconds > 0 ? seconds : 0);
  recordTime = platform::truncToInt32(platform::bootTime());
}

}  // namespace core
