#include "support/runtime/VirtualTime.h"

namespace testsupport {

void VirtualTimeTest::resetVirtualTime() {
  platform::Clock::instance().useVirtual(0);
  platform::Loop::instance().resync();
}

}  // namespace testsupport
