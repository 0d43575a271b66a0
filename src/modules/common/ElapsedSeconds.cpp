/*
 * Remembers the boot-clock second of the last reading, so successive readings neither overlap nor
 * leave a gap between them.
 */
#include "modules/common/ElapsedSeconds.h"

#include "platform/runtime/BootClock.h"

namespace modules::common {

ElapsedSeconds::ElapsedSeconds() : last_(platform::bootSeconds()) {}

void ElapsedSeconds::reset() { last_ = platform::bootSeconds(); }

std::int64_t ElapsedSeconds::take() {
  const std::int64_t now = platform::bootSeconds();
  const std::int64_t d = now - last_;
  last_ = now;
  return d > 0 ? d : 0;
}

}  // namespace modules::common
