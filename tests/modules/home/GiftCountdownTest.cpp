// The online gift's states, its label, and the countdown caught up on the clock.
#include <gtest/gtest.h>

#include "modules/home/GiftCountdown.h"

using modules::home::GiftCountdown;
using platform::Value;

namespace {

// Feeds server replies and clock times in seconds to GiftCountdown and checks its state, its label
// and the effects it returns. A status of 0 starts a countdown from need_time, 1 makes the gift
// ready, and an error reply means no gift. Time is passed in by the caller, so long sleeps are
// tested without waiting.
Value reply(int id, int status, Value needTime, const char* name = "礼包") {
  return Value::object({{"data", Value::object({{"id", id}, {"status", status}, {"libao_name", name},
                                                {"need_time", needTime}})}});
}

}  // namespace

TEST(GiftCountdown, Label) {
  // 3725 is one hour (3600), two minutes (120) and five seconds. Hours may grow past two digits,
  // and zero or less gives an empty label.
  EXPECT_EQ(GiftCountdown::formatTime(3725), "01:02:05");
  EXPECT_EQ(GiftCountdown::formatTime(59), "00:00:59");
  EXPECT_EQ(GiftCountdown::formatTime(360000), "100:00:00");
  EXPECT_EQ(GiftCountdown::formatTime(0), "");
  EXPECT_EQ(GiftCountdown::formatTime(-3), "");
}

TEST(GiftCountdown, TenMinutesAsleepWithFiveLeftAsksOnce) {
  GiftCountdown g;
  auto fx = g.onReply(reply(3, 0, Value(300)), 1000);
  EXPECT_TRUE(fx.startTimer);
  EXPECT_EQ(g.label(), "00:05:00");
  fx = g.onTick(1001);
  EXPECT_FALSE(fx.ask);
  EXPECT_EQ(g.remaining(), 299);
  // 601 seconds have passed since the reply and only 300 were left, so a single tick ends the
  // countdown and asks. The state stays Counting until a reply changes it.
  fx = g.onTick(1601);  // the machine slept
  EXPECT_TRUE(fx.ask);
  EXPECT_TRUE(fx.stopTimer);
  EXPECT_EQ(g.label(), "");
  EXPECT_EQ(g.state(), GiftCountdown::State::Counting);
}

TEST(GiftCountdown, RepliesSetTheState) {
  GiftCountdown g;
  EXPECT_EQ(g.state(), GiftCountdown::State::Waiting);
  auto fx = g.onReply(reply(7, 1, Value(0), "十分钟礼包"), 5);
  EXPECT_EQ(g.state(), GiftCountdown::State::Ready);
  EXPECT_TRUE(fx.startBob && fx.stopTimer && fx.showContent);
  EXPECT_EQ(g.label(), "十分钟礼包");
  fx = g.onReply(Value::object({{"err", ""}}), 6);
  EXPECT_EQ(g.state(), GiftCountdown::State::NoGift);
  EXPECT_TRUE(fx.hideContent && fx.stopTimer);
  fx = g.onReply(reply(8, 0, Value("120")), 10);
  EXPECT_EQ(g.state(), GiftCountdown::State::Counting);
  EXPECT_EQ(g.remaining(), 120);
  // A counting reply while counting restarts from the new time.
  g.onTick(20);
  g.onReply(reply(8, 0, Value(60)), 20);
  EXPECT_EQ(g.remaining(), 60);
  g.onTick(21);
  EXPECT_EQ(g.remaining(), 59);
}

TEST(GiftCountdown, ReadyGiftClaimsOnceUntilNextReply) {
  GiftCountdown g;
  g.onReply(reply(9, 0, Value(10)), 0);
  EXPECT_FALSE(g.takeClaim());  // counting: the tap toasts instead
  g.onReply(reply(9, 1, Value(0)), 1);
  EXPECT_TRUE(g.takeClaim());
  EXPECT_FALSE(g.takeClaim());
  // A new ready reply allows one more claim after the previous one was taken.
  g.onReply(reply(10, 1, Value(0)), 2);
  EXPECT_TRUE(g.takeClaim());
  EXPECT_EQ(g.id(), 10);
}

TEST(GiftCountdown, HostileNeedTimesCountFromZeroOrTenYears) {
  // Negative, non-numeric and missing times count as 0, and huge ones are capped at ten years of
  // 365 days, 315360000 seconds.
  struct Case {
    Value need;
    std::int64_t remaining;
  } cases[] = {{Value(-1e300), 0}, {Value("abc"), 0}, {Value(1e300), 10LL * 365 * 24 * 3600}, {Value(), 0}};
  for (const auto& c : cases) {
    GiftCountdown g;
    g.onReply(reply(3, 0, c.need), 1000);
    EXPECT_EQ(g.remaining(), c.remaining) << c.need.toText();
    g.onTick(1001);
    EXPECT_LE(g.remaining(), c.remaining) << c.need.toText();
  }
}
