/*
 * Checks that TimerManager keeps one timer per interval and calls that timer's callbacks from the
 * oldest to the newest. Callbacks from a Recorder write their names into log, while frame() and
 * frames() move the virtual clock to the ticks. The manager is a single shared instance, so a test
 * must leave no timer behind. A timer ends with its last callback, whether that one is removed or
 * its owner has died.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TimerManager.h"
#include "support/runtime/VirtualTime.h"

using core::TimerManager;
using platform::Callback;

namespace {

struct Recorder : platform::HasLife {
  // Owned by the fixture, so the log can still be read after a recorder has been destroyed.
  std::vector<std::string>* log;
  std::function<void(const std::string&)> during;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  Callback<> cb(const std::string& name) {
    return Callback<>::bound(this, name, [this, name] {
      log->push_back(name);
      if (during) during(name);
    });
  }
};

class TimerManagerTest : public testsupport::VirtualTimeTest {
 protected:
  // Removes by name while rec is still alive, so the timers stop at once and no tick is needed to
  // clear them. Names a test did not register are ignored.
  void TearDown() override {
    for (const char* n : {"A", "B", "C"}) tm.removeFunction(rec->cb(n));
    EXPECT_EQ(tm.timerCount(), 0u);
    VirtualTimeTest::TearDown();
  }
  TimerManager& tm = TimerManager::getInstance();
  std::vector<std::string> log;
  std::unique_ptr<Recorder> rec = std::make_unique<Recorder>(&log);
};

using Names = std::vector<std::string>;

TEST_F(TimerManagerTest, OneTimerPerIntervalCallsOldestFirstAndStopsWithTheLast) {
  tm.addFunction(rec->cb("A"));
  tm.addFunction(rec->cb("B"), 1000);
  tm.addFunction(rec->cb("C"), 3000);
  // A was added without an interval and shares the 1000 ms timer with B; C has the second one.
  EXPECT_EQ(tm.timerCount(), 2u);
  frames(10, 100);
  EXPECT_EQ(log, (Names{"A", "B"}));
  tm.removeFunction(rec->cb("A"));
  EXPECT_TRUE(tm.hasTimer(1000));
  tm.removeFunction(rec->cb("B"));
  EXPECT_FALSE(tm.hasTimer(1000));
  log.clear();
  frames(20, 100);  // 3000
  EXPECT_EQ(log, (Names{"C"}));
  tm.removeFunction(rec->cb("missing"));
}

TEST_F(TimerManagerTest, CallbackAlreadyRegisteredKeepsItsInterval) {
  tm.addFunction(rec->cb("A"), 3000);
  tm.addFunction(rec->cb("A"), 1000);
  EXPECT_EQ(tm.intervalOf(rec->cb("A")), 3000);
  EXPECT_FALSE(tm.hasTimer(1000));
  frames(29, 100);
  EXPECT_TRUE(log.empty());
  frame(100);
  EXPECT_EQ(log, (Names{"A"}));
}

TEST_F(TimerManagerTest, ReAddingAfterTheLastRemovalCountsTheFullIntervalAfresh) {
  tm.addFunction(rec->cb("A"));
  frames(15, 100);  // 1500: one tick
  tm.removeFunction(rec->cb("A"));
  frames(2, 100);  // 1700
  tm.addFunction(rec->cb("A"));
  frames(9, 100);  // 2600: the old timer would have ticked at 2000
  EXPECT_EQ(log, (Names{"A"}));
  frame(100);  // 2700
  EXPECT_EQ(log, (Names{"A", "A"}));
}

TEST_F(TimerManagerTest, CallbackJoiningARunningIntervalFirstRunsAtItsNextTick) {
  tm.addFunction(rec->cb("A"));
  frames(8, 100);
  tm.addFunction(rec->cb("B"));
  frames(2, 100);  // 1000, only 200 ms after B joined
  EXPECT_EQ(log, (Names{"A", "B"}));
}

// A callback removed before its turn is not called in that tick: A removes B, and C follows
// directly. Removing one that has already run must not make the tick skip or repeat another.
TEST_F(TimerManagerTest, RemovalsDuringATickKeepTheSoundForm) {
  struct Case {
    const char* what;
    std::string actor, target;
    Names first, second;
  };
  const Case cases[] = {
      {"first removes itself", "A", "A", {"A", "B", "C"}, {"B", "C"}},
      {"first removes the next", "A", "B", {"A", "C"}, {"A", "C"}},
      {"last removes the first", "C", "A", {"A", "B", "C"}, {"B", "C"}},
  };
  for (const auto& c : cases) {
    // The old timer has to go before the clock is set back, so that the new one counts its 1000 ms
    // from the reset time.
    for (const char* n : {"A", "B", "C"}) tm.removeFunction(rec->cb(n));
    resetVirtualTime();
    log.clear();
    for (const char* n : {"A", "B", "C"}) tm.addFunction(rec->cb(n));
    bool acted = false;
    rec->during = [&](const std::string& who) {
      if (who == c.actor && !acted) {
        acted = true;
        tm.removeFunction(rec->cb(c.target));
      }
    };
    frame(1000);
    EXPECT_EQ(log, c.first) << c.what;
    log.clear();
    frame(1000);
    EXPECT_EQ(log, c.second) << c.what;
    // The lambda refers to acted, which ends with this pass, while rec lives on.
    rec->during = nullptr;
  }
}

TEST_F(TimerManagerTest, LastCallbackRemovingItselfDuringTheTickStopsTheTimer) {
  rec->during = [&](const std::string& who) { tm.removeFunction(rec->cb(who)); };
  tm.addFunction(rec->cb("A"), 500);
  frame(500);  // ASan reports any use of the timer freed during its own tick
  EXPECT_EQ(log, (Names{"A"}));
  EXPECT_FALSE(tm.hasTimer(500));
  frame(500);
  EXPECT_EQ(log, (Names{"A"}));
}

TEST_F(TimerManagerTest, CallbackOfADeadOwnerIsDroppedAndItsTimerWithIt) {
  auto other = std::make_unique<Recorder>(&log);
  tm.addFunction(other->cb("X"), 700);
  // The entry stays registered after this; the tick at 700 finds the owner dead and drops it.
  other.reset();
  frame(700);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(tm.hasTimer(700));
}

}  // namespace

// A timer left by a run whose owner died and whose clock then went back holds a new callback of
// its interval until the old run's time comes round; reset() lets the new one tick on time.
TEST_F(TimerManagerTest, ResetDropsATimerLeftFromAnEarlierRunOfTheClock) {
  auto gone = std::make_unique<Recorder>(&log);
  // The timer made here is due at 51000, far beyond the times reached after the clock goes back.
  platform::Clock::instance().useVirtual(50000);
  platform::Loop::instance().resync();
  tm.addFunction(gone->cb("old"), 1000);
  gone.reset();
  resetVirtualTime();
  tm.reset();
  EXPECT_EQ(tm.timerCount(), 0u);
  tm.addFunction(rec->cb("A"), 1000);
  // 1500 ms hold exactly one tick, at 1000. Had A joined the old timer, the log would still be
  // empty.
  frames(15, 100);
  EXPECT_EQ(log, Names{"A"});
}
