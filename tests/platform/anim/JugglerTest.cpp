/*
 * Steps the shared juggler with virtual frames and checks who gets called, in what order and how
 * often. Probes write their names into a log owned by the test, and hooks run inside a step change
 * the juggler while its pass is under way. Delayed calls live in the same juggler, so their timing
 * is counted in frames too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/DelayedCall.h"
#include "platform/anim/Juggler.h"
#include "support/runtime/VirtualTime.h"

using platform::Args;
using platform::Callback;
using platform::IAnimatable;
using platform::Juggler;

namespace {

class JugglerTest : public testsupport::VirtualTimeTest {
 protected:
  // The probes log into the test's own vector: none may be stepped by a later test.
  void TearDown() override {
    juggler.purge();
    VirtualTimeTest::TearDown();
  }
  Juggler& juggler = Juggler::main();
};

// Holds the log by plain pointer, so the vector must outlive every step of the probe. The name is
// logged before the hook runs, so a hook that removes its own probe still leaves a trace.
struct Probe : IAnimatable {
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> during;
  Probe(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void advanceTime(double) override {
    log->push_back(name);
    if (during) during();
  }
};

TEST_F(JugglerTest, AddsDuringAPassWaitAndRemovalsTakeEffectAtOnce) {
  std::vector<std::string> log;
  auto a = std::make_shared<Probe>("a", &log);
  auto b = std::make_shared<Probe>("b", &log);
  auto c = std::make_shared<Probe>("c", &log);
  auto late = std::make_shared<Probe>("late", &log);
  a->during = [&] {
    juggler.remove(b.get());
    juggler.add(late);
  };
  EXPECT_TRUE(juggler.add(a));
  // A second add of a held object is refused; otherwise the log would show "a" twice.
  EXPECT_FALSE(juggler.add(a));
  juggler.add(b);
  juggler.add(c);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  log.clear();
  a->during = nullptr;
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "late"}));
}

TEST_F(JugglerTest, PurgeFromInsideAPassStopsTheRest) {
  std::vector<std::string> log;
  auto a = std::make_shared<Probe>("a", &log);
  auto b = std::make_shared<Probe>("b", &log);
  a->during = [&] { juggler.purge(); };
  juggler.add(a);
  juggler.add(b);
  // The second frame shows that the purge dropped "a" as well, which would otherwise log again.
  frame();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(JugglerTest, ObjectDroppedByItsOwnerDuringItsStepFinishesSafely) {
  std::vector<std::string> log;
  auto a = std::make_shared<Probe>("a", &log);
  a->during = [&] {
    juggler.remove(a.get());
    a.reset();  // the juggler still holds it for the rest of this step
  };
  juggler.add(a);
  frame();
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(JugglerTest, DelayedCallOf300MsFiresOnFrame18At60Fps) {
  int firedOn = 0, frameNo = 0;
  Args got;
  juggler.delayedCall(Callback<const Args&>::anonymous([&](const Args& a) {
                        firedOn = frameNo;
                        got = a;
                      }),
                      0.3, {7});
  // The callback reads this loop counter: 18 frames of 1/60 s make 0.3 s. The frames after that
  // would expose a second firing, since it would overwrite firedOn.
  for (frameNo = 1; frameNo <= 30; ++frameNo) frame();
  EXPECT_EQ(firedOn, 18);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].toInt(), 7);
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(JugglerTest, RepeatingDelayedCallFiresOncePerPeriod) {
  int calls = 0;
  auto call = juggler.delayedCall(Callback<>::anonymous([&] { ++calls; }), 0.5);
  call->setRepeatCount(3);
  // Ten frames make 2.5 s, but three periods of 0.5 s end at 1.5 s; the spare second must add no
  // call.
  frames(10, 250);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(call->isComplete());
  EXPECT_FALSE(juggler.contains(call.get()));
}

struct Owner : platform::HasLife {
  int calls = 0;
  void hit() { ++calls; }
};

TEST_F(JugglerTest, DelayedCallOfADeadOwnerIsNotMade) {
  auto owner = std::make_unique<Owner>();
  juggler.delayedCall(Callback<>(owner.get(), &Owner::hit), 0.1);
  owner.reset();
  frames(10, 50);  // ASan reports a call into the freed owner
  EXPECT_EQ(juggler.size(), 0u);
}

}  // namespace
