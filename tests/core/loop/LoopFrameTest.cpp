/*
 * Checks the order, identity and lifetime of the callbacks that LoopFrame runs on every frame. A
 * Recorder makes named callbacks that write their name into calls, and oneFrame() clears that
 * list, runs a frame and returns what ran. The loop is a single shared instance, so the fixture
 * notes its size before a test and expects the same size after it. Entries go either by
 * removeFunction or, once their owner has died, during the next frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/LoopFrame.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/NativeStage.h"
#include "support/runtime/VirtualTime.h"

using core::LoopFrame;
using platform::Args;
using platform::Callback;

namespace {

// Each test's owner dies with the test, so its entries leave the shared loop by themselves.
struct Recorder : platform::HasLife {
  std::vector<std::string> calls;
  std::vector<Args> args;
  std::function<void(const std::string&)> during;
  // Owner and name together identify the callback, not the lambda, so a second cb("A") equals the
  // first and can be used to remove it. The name is logged before during runs, so a callback that
  // removes itself still shows in that frame.
  Callback<> cb(const std::string& name) {
    return Callback<>::bound(this, name, [this, name] {
      calls.push_back(name);
      if (during) during(name);
    });
  }
  void withArgs(const Args& a) { args.push_back(a); }
};

class LoopFrameTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    core::Global::STAGE = &platform::NativeStage::instance();
    // Entries that other code left in the shared loop are counted here, so that TearDown compares
    // against them and not against zero.
    base = LoopFrame::instance().size();
  }
  // The recorder must die before the frame runs: its callbacks are then dropped uncalled, and a
  // during that refers to locals of a finished test cannot run.
  void TearDown() override {
    rec.reset();
    frame();  // dead entries leave
    EXPECT_EQ(LoopFrame::instance().size(), base);
    VirtualTimeTest::TearDown();
  }
  std::vector<std::string> oneFrame() {
    rec->calls.clear();
    frame();
    return rec->calls;
  }
  LoopFrame& loop = LoopFrame::instance();
  std::unique_ptr<Recorder> rec = std::make_unique<Recorder>();
  std::size_t base = 0;
};

using Names = std::vector<std::string>;

TEST_F(LoopFrameTest, NewestRegistrationRunsFirst) {
  loop.addFunction(rec->cb("A"));
  loop.addFunction(rec->cb("B"));
  EXPECT_EQ(oneFrame(), (Names{"B", "A"}));
  EXPECT_EQ(oneFrame(), (Names{"B", "A"}));
}

TEST_F(LoopFrameTest, SameCallbackWithoutKeyIsHeldOnceAndOneRemovalStopsIt) {
  EXPECT_TRUE(loop.addFunction(rec->cb("A")));
  EXPECT_FALSE(loop.addFunction(rec->cb("A")));
  EXPECT_EQ(oneFrame(), (Names{"A"}));
  loop.removeFunction(rec->cb("A"));
  EXPECT_EQ(oneFrame(), Names{});
}

TEST_F(LoopFrameTest, KeysTellEntriesApart) {
  const auto a = rec->cb("A");
  EXPECT_TRUE(loop.addFunction(a, "k1"));
  EXPECT_TRUE(loop.addFunction(a, "k2"));
  EXPECT_FALSE(loop.addFunction(a));                  // the callback already stands, keyed
  EXPECT_FALSE(loop.addFunction(rec->cb("B"), "k1"));  // the key is taken
  EXPECT_EQ(oneFrame(), (Names{"A", "A"}));
  loop.removeFunction(rec->cb("B"), "k1");  // by key, whatever the callback
  EXPECT_EQ(oneFrame(), (Names{"A"}));
  EXPECT_TRUE(loop.addFunction(a, "k3"));
  // With k3 newer than k2, a removal without a key takes k2, which is why k2 can be added again
  // below.
  loop.removeFunction(a);  // the older of k2 and k3
  EXPECT_EQ(oneFrame(), (Names{"A"}));
  EXPECT_TRUE(loop.addFunction(a, "k2"));  // k2 was the one removed
  loop.removeFunction(a, "missing");
  EXPECT_EQ(oneFrame(), (Names{"A", "A"}));
}

// The values after the key are packed into one Args. The second call is refused as a duplicate, so
// its 4 does not replace the 3.
TEST_F(LoopFrameTest, ArgumentsArePassedOnEveryFrameAndARefusalKeepsTheFirst) {
  const auto cb = Callback<const Args&>(rec.get(), &Recorder::withArgs);
  EXPECT_TRUE(loop.addFunction(cb, "", 3, "text"));
  EXPECT_FALSE(loop.addFunction(cb, "", 4));
  frame();
  frame();
  ASSERT_EQ(rec->args.size(), 2u);
  for (const auto& a : rec->args) {
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].toInt(), 3);
    EXPECT_EQ(a[1].toText(), "text");
  }
}

struct PassCase {
  const char* what;
  std::string actor;   // who acts during its call
  std::string action;  // "remove:X" or "add:X"
  Names first;         // the frame in which it acts
  Names second;
};

// Registered A, B, C, D: each frame runs D, C, B, A.
TEST_F(LoopFrameTest, ChangesDuringAFrameKeepTheSoundForm) {
  const PassCase cases[] = {
      {"removes itself", "C", "remove:C", {"D", "C", "B", "A"}, {"D", "B", "A"}},
      {"removes an older one not yet run", "C", "remove:A", {"D", "C", "B"}, {"D", "C", "B"}},
      {"removes a newer one already run", "B", "remove:D", {"D", "C", "B", "A"}, {"C", "B", "A"}},
      {"removes two older ones", "D", "remove:B remove:A", {"D", "C"}, {"D", "C"}},
      {"adds one", "B", "add:E", {"D", "C", "B", "A"}, {"E", "D", "C", "B", "A"}},
  };
  for (const auto& c : cases) {
    // Replacing the recorder kills the owner of the old entries and also destroys the old during,
    // which refers to variables of the previous pass.
    rec = std::make_unique<Recorder>();
    frame();  // the previous case's entries leave
    for (const char* n : {"A", "B", "C", "D"}) loop.addFunction(rec->cb(n));
    // The actor runs again in the second frame; the flag keeps it from acting twice, so that frame
    // shows the result of one change.
    bool acted = false;
    rec->during = [&](const std::string& who) {
      if (who != c.actor || acted) return;
      acted = true;
      // Works through the actions one by one: "remove:B remove:A" gives B first, then A, both
      // before the actor returns.
      std::string rest = c.action;
      while (!rest.empty()) {
        const auto sp = rest.find(' ');
        const std::string op = rest.substr(0, sp);
        rest = sp == std::string::npos ? "" : rest.substr(sp + 1);
        const std::string target = op.substr(op.find(':') + 1);
        if (op.rfind("remove", 0) == 0)
          loop.removeFunction(rec->cb(target));
        else
          loop.addFunction(rec->cb(target));
      }
    };
    EXPECT_EQ(oneFrame(), c.first) << c.what;
    EXPECT_EQ(oneFrame(), c.second) << c.what;
  }
}

TEST_F(LoopFrameTest, CallbackOfADeadOwnerIsDroppedWithoutACall) {
  auto other = std::make_unique<Recorder>();
  Recorder* raw = other.get();
  loop.addFunction(raw->cb("X"));
  loop.addFunction(rec->cb("A"));
  frame();
  other.reset();
  EXPECT_EQ(oneFrame(), (Names{"A"}));  // ASan reports any call into the freed recorder
}

TEST_F(LoopFrameTest, RunTimeIsTheClockAtTheStartOfTheLatestFrame) {
  frame(1234.9);
  EXPECT_EQ(LoopFrame::runTime, static_cast<std::int32_t>(platform::Clock::instance().nowMs()));
  EXPECT_EQ(LoopFrame::runTime, 1234);
}

}  // namespace
