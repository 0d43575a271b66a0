/*
 * Puts the virtual clock at chosen moments and reads cooldowns there, then checks how their
 * lengths are clamped. A Cdtime holds its length and the whole second in which it began, and
 * CdtimeUtils works out the rest from these and the current time. A test therefore moves time with
 * at() and reads again, with no frame run in between.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Cdtime.h"
#include "core/CdtimeUtils.h"
#include "platform/runtime/BootClock.h"
#include "platform/runtime/Clock.h"
#include "support/runtime/VirtualTime.h"

using core::Cdtime;
using core::CdtimeUtils;

namespace {

class CdtimeTest : public testsupport::VirtualTimeTest {
 protected:
  // The sleep test's source refers to a local variable of that test, so it has to be gone before a
  // later test reads the time.
  void TearDown() override {
    platform::setBootTimeSource({});
    testsupport::VirtualTimeTest::TearDown();
  }
  static void at(double seconds) { platform::Clock::instance().useVirtual(seconds * 1000); }
};

struct Reading {
  double t;
  int cdInt;
  bool over;
};

// The start is cut to 5, so at 5.7 the rest is 10 - 0.7 = 9.3 and reads 9. Fractions are cut
// towards zero: -0.99 at 15.99 still reads 0, and -1 at 16.0 is over.
TEST_F(CdtimeTest, ResetTo10At5Point7ShowsNineAtOnceAndIsOverFrom16) {
  at(5.7);
  Cdtime cd(0);
  cd.reset(10);
  EXPECT_EQ(cd.cd, 10);
  EXPECT_EQ(cd.recordTime, 5);
  const Reading readings[] = {
      {5.7, 9, false}, {6.0, 9, false}, {14.99, 0, false}, {15.0, 0, false},
      {15.99, 0, false}, {16.0, -1, true}, {20.5, -5, true},
  };
  for (const auto& r : readings) {
    at(r.t);
    EXPECT_EQ(CdtimeUtils::cdInt(cd), r.cdInt) << "at " << r.t;
    EXPECT_EQ(CdtimeUtils::cdOver(cd), r.over) << "at " << r.t;
  }
}

TEST_F(CdtimeTest, NegativeSecondsGiveZeroAndOverOnlyAfterAFullSecond) {
  at(3.4);
  Cdtime cd(-5);
  EXPECT_EQ(cd.cd, 0);
  EXPECT_EQ(CdtimeUtils::cdInt(cd), 0);
  EXPECT_FALSE(CdtimeUtils::cdOver(cd));
  at(3.99);
  EXPECT_FALSE(CdtimeUtils::cdOver(cd));
  at(4.0);
  EXPECT_TRUE(CdtimeUtils::cdOver(cd));
}

TEST_F(CdtimeTest, SixtySecondsReadAfter59Point5AndAfter61) {
  at(2.0);
  Cdtime cd(60);
  at(61.5);
  EXPECT_EQ(CdtimeUtils::cdInt(cd), 0);
  EXPECT_FALSE(CdtimeUtils::cdOver(cd));
  at(63.0);
  EXPECT_EQ(CdtimeUtils::cdInt(cd), -1);
  EXPECT_TRUE(CdtimeUtils::cdOver(cd));
}

TEST_F(CdtimeTest, HugeLengthsClampInsteadOfWrapping) {
  at(0);
  Cdtime cd(1e12);
  EXPECT_EQ(cd.cd, CdtimeUtils::MAX_SECONDS);
  EXPECT_EQ(CdtimeUtils::cdInt(cd), CdtimeUtils::MAX_SECONDS);
  EXPECT_FALSE(CdtimeUtils::cdOver(cd));
}

// The device sleeps for ten minutes: the runtime clock stands still, the boot clock does not.
TEST_F(CdtimeTest, ACooldownKeepsCountingThroughASleep) {
  double boot = 100.0;
  platform::setBootTimeSource([&] { return boot; });
  at(100.0);
  Cdtime cd(900);
  boot += 600;
  EXPECT_EQ(CdtimeUtils::cdInt(cd), 300);
  EXPECT_FALSE(CdtimeUtils::cdOver(cd));
  // The boot clock is now at 1000.5, so the rest is 900 - 900.5 = -0.5, which reads 0.
  boot += 300.5;
  EXPECT_EQ(CdtimeUtils::cdInt(cd), 0);
}

}  // namespace

TEST(CountdownSeconds, ServerSecondsAreClampedIntoZeroToTenYears) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 9.3e18 is just above the largest int64, about 9.22e18, so the limit has to be applied before
  // the conversion to an integer.
  struct Case {
    platform::Value in;
    std::int64_t out;
  } cases[] = {{platform::Value(90), 90},          {platform::Value("90"), 90},
               {platform::Value(2.9), 2},          {platform::Value(-1e300), 0},
               {platform::Value(-1), 0},           {platform::Value(nan), 0},
               {platform::Value("abc"), 0},        {platform::Value(), 0},
               {platform::Value(1e300), CdtimeUtils::MAX_SECONDS},
               {platform::Value(inf), CdtimeUtils::MAX_SECONDS},
               {platform::Value(-inf), 0},
               {platform::Value(9.3e18), CdtimeUtils::MAX_SECONDS}};
  for (const auto& c : cases) EXPECT_EQ(CdtimeUtils::clampSeconds(c.in), c.out) << c.in.toText();
  EXPECT_EQ(Cdtime(1e300).cd, CdtimeUtils::MAX_SECONDS);
  EXPECT_EQ(Cdtime(nan).cd, 0);
}
