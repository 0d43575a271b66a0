/*
 * Checks when timers tick, complete, restart and stop, and what happens when a listener stops or
 * destroys a timer during a pass. Time is virtual and moves only through frame and frames, so due
 * times are exact. Timers register with one shared TimerScheduler while running, and a pass fires
 * those that are due. Listeners count or record their calls for comparison afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Timer.h"
#include "platform/runtime/TimerScheduler.h"
#include "support/runtime/VirtualTime.h"

using platform::Callback;
using platform::Timer;

namespace {

class TimerTest : public testsupport::VirtualTimeTest {};

struct Owner : platform::HasLife {
  int ticks = 0;
  void onTick() { ++ticks; }
};

// One run: a timer's settings, the passes to make and the outcome. A repeat of 0 means no limit,
// so such a timer never completes.
struct TickCase {
  double delay;
  int repeat;
  double frameMs;
  int frames;
  int ticks;
  bool completed;
};

TEST_F(TimerTest, TicksAtItsDelayAndCompletesAfterItsRepeatCount) {
  // The 250 ms timer shows the limit: it ticks at 250, 500 and 750, then stays stopped through the
  // rest of the 2000 ms. The last row covers 10 000 ms in two passes and ticks twice, not ten
  // times.
  const TickCase cases[] = {
      {1000, 0, 100, 9, 0, false},    // just short of the first tick
      {1000, 0, 100, 10, 1, false},   // due exactly at 1000
      {1000, 0, 100, 35, 3, false},   // repeats without drift
      {300, 1, 100, 10, 1, true},     // one-shot
      {250, 3, 50, 40, 3, true},      // stops after three
      {0, 0, 16, 5, 5, false},        // zero delay: once per pass
      {1000, 0, 5000, 2, 2, false},   // a long pass fires once, missed ticks are dropped
  };
  for (const auto& c : cases) {
    resetVirtualTime();
    Timer t(c.delay, c.repeat);
    int ticks = 0, completes = 0;
    t.addTickListener(Callback<>::anonymous([&] { ++ticks; }));
    t.addCompleteListener(Callback<>::anonymous([&] {
      EXPECT_EQ(ticks, c.repeat);  // complete follows the last tick
      ++completes;
    }));
    t.start();
    frames(c.frames, c.frameMs);
    EXPECT_EQ(ticks, c.ticks) << "delay " << c.delay << " frames " << c.frames;
    EXPECT_EQ(completes, c.completed ? 1 : 0) << "delay " << c.delay;
    EXPECT_EQ(t.running(), !c.completed);
    EXPECT_EQ(t.currentCount(), c.ticks);
  }
}

// Stopping discards the 700 ms already waited. Restarted at 1700, the timer is due at 2700, not at
// 2000.
TEST_F(TimerTest, StopAndRestartCountAFullDelayFromTheRestart) {
  Timer t(1000);
  int ticks = 0;
  t.addTickListener(Callback<>::anonymous([&] { ++ticks; }));
  t.start();
  frames(7, 100);  // 700
  t.stop();
  frames(10, 100);  // 1700
  EXPECT_EQ(ticks, 0);
  t.start();
  frames(9, 100);  // 2600
  EXPECT_EQ(ticks, 0);
  frame(100);  // 2700
  EXPECT_EQ(ticks, 1);
  // Had this call restarted the timer, the result would look the same here, as it comes right at a
  // tick; the next one is due at 3700 either way.
  t.start();  // running: no effect
  frames(10, 100);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, SetDelayWhileRunningRestartsTheCount) {
  Timer t(1000);
  int ticks = 0;
  t.addTickListener(Callback<>::anonymous([&] { ++ticks; }));
  t.start();
  frames(8, 100);
  t.setDelay(500);  // at 800: next tick at 1300
  // This reaches 1200, past the first due time of 1000, so the lack of a tick shows that the old
  // due time was dropped.
  frames(4, 100);
  EXPECT_EQ(ticks, 0);
  frame(100);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, OneShotCanBeStartedAgainAfterItCompleted) {
  Timer t(300, 1);
  int ticks = 0;
  t.addTickListener(Callback<>::anonymous([&] { ++ticks; }));
  t.start();
  frames(5, 100);
  ASSERT_EQ(ticks, 1);
  // The used-up repeat count must start afresh here, or a timer limited to one tick would have
  // none left.
  t.start();
  frames(5, 100);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(t.running());
}

TEST_F(TimerTest, DueTimersFireEarliestFirstThenInStartOrder) {
  std::vector<std::string> order;
  Timer late(300), early(200), same(300);
  late.addTickListener(Callback<>::anonymous([&] { order.push_back("late"); }));
  early.addTickListener(Callback<>::anonymous([&] { order.push_back("early"); }));
  same.addTickListener(Callback<>::anonymous([&] { order.push_back("same"); }));
  late.start();
  early.start();
  same.start();
  // One pass of 400 makes all three due together. The earlier due time wins although early started
  // second; late and same tie at 300 and keep their start order.
  frame(400);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "same"}));
}

TEST_F(TimerTest, ListenerOfADeadOwnerIsNeverCalled) {
  Timer t(100);
  auto owner = std::make_unique<Owner>();
  // Used only to read the count while the owner lives; after the reset below it dangles.
  Owner* raw = owner.get();
  t.addTickListener(Callback<>(raw, &Owner::onTick));
  t.start();
  frame(100);
  EXPECT_EQ(raw->ticks, 1);
  owner.reset();
  frames(3, 100);  // ASan reports any call into the freed owner
  SUCCEED();
}

TEST_F(TimerTest, TimerDestroyedByItsOwnTickStopsCleanly) {
  auto t = std::make_unique<Timer>(100);
  int after = 0;
  t->addTickListener(Callback<>::anonymous([&] { t.reset(); }));
  t->addTickListener(Callback<>::anonymous([&] { ++after; }));
  t->start();
  frame(100);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(after, 0);  // the destroyed timer's remaining listeners are gone with it
  // Another pass, so that a scheduler entry left behind by the destroyed timer would be touched.
  frame(100);
}

TEST_F(TimerTest, TimerStoppedByAnEarlierTimerInTheSamePassDoesNotFire) {
  Timer a(100), b(100);
  int bTicks = 0;
  // Both timers are due in this pass and a goes first. The scheduler must therefore look at b
  // again just before firing it, not work through a list fixed at the start.
  a.addTickListener(Callback<>::anonymous([&] { b.stop(); }));
  b.addTickListener(Callback<>::anonymous([&] { ++bTicks; }));
  a.start();
  b.start();
  frame(100);
  EXPECT_EQ(bTicks, 0);
  EXPECT_FALSE(b.running());
}

TEST_F(TimerTest, DestroyedRunningTimerLeavesTheScheduler) {
  // The scheduler is shared, so its size is compared with what it held before, not with zero.
  const auto before = platform::TimerScheduler::instance().size();
  {
    Timer t(100);
    t.start();
    EXPECT_EQ(platform::TimerScheduler::instance().size(), before + 1);
  }
  EXPECT_EQ(platform::TimerScheduler::instance().size(), before);
  // Goes past the destroyed timer's due time, where a leftover entry would be fired.
  frame(200);
}

}  // namespace
