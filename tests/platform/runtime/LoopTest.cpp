/*
 * Checks the order of work within one loop pass, the time handed to the frame clock, and the
 * stage's activation, key and resize signals. The loop tests drive passes by hand in virtual time
 * through frame, and listeners append to a local record that is then compared. Loop, NativeStage
 * and PollRegistry are shared instances, so whatever a test hooks into them must be unhooked
 * before its locals go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/runtime/Timer.h"
#include "support/runtime/VirtualTime.h"

using platform::Callback;
using platform::Loop;
using platform::NativeStage;

namespace {

class LoopTest : public testsupport::VirtualTimeTest {};

// Notes its turn in a shared order list and keeps the step lengths, in seconds. The order pointer
// has no default and must be set before the first pass.
struct RecordingClock : platform::IAnimatable {
  std::vector<std::string>* order;
  std::vector<double> steps;
  void advanceTime(double s) override {
    order->push_back("clock");
    steps.push_back(s);
  }
};

TEST_F(LoopTest, PassRunsPollTimersFrameClockEnterFrameThenRender) {
  std::vector<std::string> order;
  RecordingClock clock;
  clock.order = &order;
  auto& loop = Loop::instance();
  loop.setFrameClock(&clock);
  loop.setRenderStep([&] { order.push_back("render"); });
  const auto poll = platform::PollRegistry::instance().add([&] { order.push_back("poll"); });
  // With a delay of 10 the timer is due exactly in the one pass of 10 ms below, so all five stages
  // show up in it.
  platform::Timer timer(10);
  timer.addTickListener(Callback<>::anonymous([&] { order.push_back("timer"); }));
  timer.start();
  const auto enter = Callback<>::anonymous([&] { order.push_back("enter"); });
  NativeStage::instance().enterFrame().add(enter);

  frame(10);
  EXPECT_EQ(order, (std::vector<std::string>{"poll", "timer", "clock", "enter", "render"}));

  // These callbacks capture locals by reference; left in place, the next pass of a later test
  // would call into a stack frame that is gone.
  NativeStage::instance().enterFrame().remove(enter);
  platform::PollRegistry::instance().remove(poll);
  loop.setRenderStep(nullptr);
  loop.setFrameClock(nullptr);
}

TEST_F(LoopTest, FrameClockAdvancesByTheTimeSinceTheLastPass) {
  std::vector<std::string> order;
  RecordingClock clock;
  clock.order = &order;
  auto& loop = Loop::instance();
  loop.setFrameClock(&clock);
  frame(16);
  frame(34);
  loop.advanceBy(25, 10);  // 10, 10, 5
  loop.setFrameClock(nullptr);
  // Milliseconds go in and seconds come out: 16 becomes 0.016. advanceBy splits its 25 ms into
  // steps of at most 10, and the remainder of 5 gets a pass of its own.
  const std::vector<double> want = {0.016, 0.034, 0.010, 0.010, 0.005};
  ASSERT_EQ(clock.steps.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(clock.steps[i], want[i], 1e-12) << i;
}

TEST_F(LoopTest, PassStartedFromInsideAPassIsIgnored) {
  int enters = 0;
  const auto cb = Callback<>::anonymous([&] {
    ++enters;
    // The inner call must return without doing anything. If it ran, it would dispatch enterFrame
    // again and recurse without end; as it is, both the listener count and the pass count rise by
    // one.
    Loop::instance().pass();
  });
  NativeStage::instance().enterFrame().add(cb);
  const auto before = Loop::instance().passCount();
  frame();
  NativeStage::instance().enterFrame().remove(cb);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(Loop::instance().passCount(), before + 1);
}

TEST(NativeStage, ActivationChangesAreAnnouncedOnce) {
  auto& stage = NativeStage::instance();
  std::vector<std::string> seen;
  const auto on = Callback<>::anonymous([&] { seen.push_back("activate"); });
  const auto off = Callback<>::anonymous([&] { seen.push_back("deactivate"); });
  stage.activate().add(on);
  stage.deactivate().add(off);
  // Only a change is announced, so the second call of each pair is silent. The stage starts out
  // active and is left active for later tests.
  stage.setActive(false);
  stage.setActive(false);
  stage.setActive(true);
  stage.setActive(true);
  stage.activate().remove(on);
  stage.deactivate().remove(off);
  EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(NativeStage, KeyListenersSeeTheEventAndMayPreventDefault) {
  auto& stage = NativeStage::instance();
  int code = 0;
  // The event is passed by reference, so preventDefault marks the sender's own object and can be
  // read after the dispatch.
  const auto cb = Callback<platform::KeyEvent&>::anonymous([&](platform::KeyEvent& e) {
    code = e.keyCode;
    e.preventDefault();
  });
  stage.keyDown().add(cb);
  platform::KeyEvent e{27};
  stage.dispatchKeyDown(e);
  stage.keyDown().remove(cb);
  EXPECT_EQ(code, 27);
  EXPECT_TRUE(e.defaultPrevented);
}

TEST(NativeStage, ResizeIgnoresNonPositiveSizes) {
  auto& stage = NativeStage::instance();
  const int w = stage.fullScreenWidth(), h = stage.fullScreenHeight();
  int resized = 0;
  const auto cb = Callback<>::anonymous([&] { ++resized; });
  stage.resize().add(cb);
  // Width 0 is refused, and setting the present size again is silent. The change to 720 x 1280 and
  // the return to the old size make the two signals, provided that the stage did not start at 720
  // x 1280.
  stage.setFullScreenSize(0, 100);
  stage.setFullScreenSize(w, h);
  stage.setFullScreenSize(720, 1280);
  EXPECT_EQ(stage.fullScreenWidth(), 720);
  stage.setFullScreenSize(w, h);
  stage.resize().remove(cb);
  EXPECT_EQ(resized, 2);
}

}  // namespace
