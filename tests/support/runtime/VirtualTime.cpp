/*
 * Puts the clock at 0 before the loop resyncs, so the loop measures from there.
 */
#include "support/runtime/VirtualTime.h"

#include "platform/anim/Juggler.h"

namespace testsupport {

void VirtualTimeTest::resetVirtualTime() {
  platform::Clock::instance().useVirtual(0);
  platform::Loop::instance().resync();
  platform::Juggler::main().purge();
}

}  // namespace testsupport
