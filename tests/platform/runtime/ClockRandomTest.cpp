/*
 * Checks the clock's virtual time, the clamped conversion to 32-bit integers and the seeded random
 * source. Clock and Random are single shared instances, so the tests set the time or the seed
 * before reading. The clock test ends by putting virtual time back to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"

using platform::Clock;

TEST(Clock, VirtualTimeMovesOnlyForwardAndOnlyByHand) {
  auto& c = Clock::instance();
  c.useVirtual(5700);
  EXPECT_EQ(c.nowMs(), 5700);
  // Only this step counts: 5700 + 300.5 = 6000.5. The negative and NaN steps are ignored.
  c.advance(300.5);
  c.advance(-100);
  c.advance(std::nan(""));
  EXPECT_DOUBLE_EQ(c.nowMs(), 6000.5);
  EXPECT_DOUBLE_EQ(c.nowSeconds(), 6.0005);
  EXPECT_EQ(c.millis32(), 6000);
  c.useReal();
  EXPECT_GE(c.nowMs(), 6000.5);  // continues from where virtual time stood
  c.useVirtual(0);
}

TEST(Clock, TruncationToInt32ClampsFirst) {
  const double inf = std::numeric_limits<double>::infinity();
  // Casting an out-of-range double to an integer is undefined in C++, hence the clamp before
  // truncation. Fractions go toward zero, so -1.5 gives -1, and NaN gives 0.
  const std::pair<double, std::int32_t> cases[] = {
      {0.0, 0}, {9.99, 9}, {-0.99, 0}, {-1.5, -1}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
      {inf, 2147483647}, {-inf, -2147483647 - 1}, {std::nan(""), 0}, {2147483647.5, 2147483647},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(platform::truncToInt32(in), out) << in;
}

TEST(Random, SeededSourceRepeatsAndStaysInTheUnitInterval) {
  auto& r = platform::Random::instance();
  r.seed(42);
  std::vector<double> first;
  for (int i = 0; i < 1000; ++i) first.push_back(r.next());
  r.seed(42);
  double sum = 0;
  for (int i = 0; i < 1000; ++i) {
    const double v = r.next();
    EXPECT_EQ(v, first[static_cast<std::size_t>(i)]);
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
    sum += v;
  }
  EXPECT_NEAR(sum / 1000, 0.5, 0.05);
}
