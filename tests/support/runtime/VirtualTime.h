#pragma once
// Fixture for time-based tests: the runtime clock in virtual mode at 0, the loop measuring from there,
// the main juggler empty.
#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"

namespace testsupport {

class VirtualTimeTest : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  void SetUp() override { resetVirtualTime(); }
  void TearDown() override { platform::Clock::instance().useVirtual(0); }

  static void resetVirtualTime();
  static double now() { return platform::Clock::instance().nowMs(); }
  static void frame(double ms = kFrameMs) { platform::Loop::instance().step(ms); }
  static void frames(int n, double ms = kFrameMs) { platform::Loop::instance().stepFrames(n, ms); }
};

}  // namespace testsupport
