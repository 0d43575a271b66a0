/*
 * Runs tweens on the shared juggler in virtual time and compares the animated fields with values
 * worked out by hand. A test sets up a tween on a small target, adds it to the juggler and
 * advances frames of chosen length; the juggler steps the tween, which writes the field and makes
 * its callbacks. Much of the care goes into lifetimes: a tween does not keep its target alive, and
 * it must abort, not complete, once the target is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "support/runtime/VirtualTime.h"

using platform::Args;
using platform::Callback;
using platform::Juggler;
using platform::Transitions;
using platform::Tween;

namespace {

class TweenTest : public testsupport::VirtualTimeTest {
 protected:
  Juggler& juggler = Juggler::main();
};

// The fields differ in type on purpose: a tween computes in double and has to convert for float
// and int. Checks on x therefore use a looser tolerance than those on alpha.
struct Sprite {
  float x = 0;
  double alpha = 1;
  int frame = 0;
  float getX() const { return x; }
  void setX(float v) { x = v; }
};

// Owned by a unique_ptr in its test, so a tween cannot watch it through a weak_ptr; the life token
// from HasLife takes that role.
struct Screen : platform::HasLife {
  double shade = 0;
  int updates = 0;
  void onUpdate() { ++updates; }
};

TEST_F(TweenTest, LinearValuesSampledAlongTheWayThenCompletedAndDropped) {
  auto s = std::make_shared<Sprite>();
  s->x = 20;
  auto t = Tween::create(1.0);
  std::vector<Args> completes;
  t->animate(s, &Sprite::getX, &Sprite::setX, 120.0)
      .onComplete(Callback<const Args&>::anonymous([&](const Args& a) { completes.push_back(a); }), {3, "ok"});
  juggler.add(t);
  // From 20 to 120 in one second, each 250 ms frame adds a quarter of 100.
  const double want[] = {45, 70, 95, 120};
  for (double w : want) {
    frame(250);
    EXPECT_NEAR(s->x, w, 1e-4);
  }
  EXPECT_TRUE(t->isComplete());
  EXPECT_FALSE(juggler.contains(t.get()));
  ASSERT_EQ(completes.size(), 1u);
  EXPECT_EQ(completes[0][0].toInt(), 3);
  EXPECT_EQ(completes[0][1].toText(), "ok");
  // One more frame after the end proves that completion is reported once.
  frame(250);
  EXPECT_EQ(completes.size(), 1u);
}

TEST_F(TweenTest, EachTransitionShapesTheValueAtChosenTimes) {
  const char* names[] = {"linear",       "easeIn",        "easeOut",       "easeInOut",     "easeOutIn",
                         "easeInBack",   "easeOutBack",   "easeInOutBack", "easeInElastic", "easeOutElastic",
                         "easeInBounce", "easeOutBounce", "easeInOutBounce"};
  const double at[] = {0.2, 0.5, 0.9};  // seconds into a 1-second tween of 100 -> 300
  for (const char* n : names) {
    resetVirtualTime();
    auto s = std::make_shared<Sprite>();
    s->alpha = 100;
    auto t = Tween::create(1.0, n);
    t->animate(s, &Sprite::alpha, 300.0);
    juggler.add(t);
    double last = 0;
    for (double a : at) {
      // Turns the absolute times into frame lengths of 200, 300 and 400 ms; the 100 ms frame after
      // the loop completes the second. For easeIn at 0.5 the expected value is 100 + 200 * 0.125 =
      // 125.
      frame((a - last) * 1000);
      last = a;
      EXPECT_NEAR(s->alpha, 100 + 200 * Transitions::get(n)(a), 1e-6) << n << " at " << a;
    }
    frame(100);
    EXPECT_DOUBLE_EQ(s->alpha, 300) << n;
  }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
  auto s = std::make_shared<Sprite>();
  int starts = 0;
  auto t = Tween::create(0.5);
  t->animate(s, &Sprite::x, 100.0).setDelay(0.5).onStart(Callback<>::anonymous([&] { ++starts; }));
  juggler.add(t);
  frame(250);
  s->x = 50;  // moved by someone else during the delay
  frame(250);
  // At exactly 0.5 s the delay is used up but the tween has not started, so x keeps the value
  // written from outside.
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(s->x, 50);
  frame(250);
  EXPECT_EQ(starts, 1);
  // Halfway from 50 to 100. Had the start value been read when the tween was set up, x would be at
  // 50 here.
  EXPECT_NEAR(s->x, 75, 1e-4);
  frame(250);
  EXPECT_FLOAT_EQ(s->x, 100);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, RepeatWithReverseRunsBackAndForthThenCompletes) {
  auto s = std::make_shared<Sprite>();
  int repeats = 0, completes = 0;
  auto t = Tween::create(1.0);
  t->animate(s, &Sprite::alpha, 0.0)
      .setRepeatCount(3)
      .setReverse(true)
      .onRepeat(Callback<>::anonymous([&] { ++repeats; }))
      .onComplete(Callback<>::anonymous([&] { ++completes; }));
  juggler.add(t);
  // Three runs of one second: 1 to 0, back to 1, and to 0 again. The count includes the first run,
  // so onRepeat fires only at the two turns between runs.
  const double want[] = {0.5, 0.0, 0.5, 1.0, 0.5, 0.0};  // every half second
  for (double w : want) {
    frame(500);
    EXPECT_NEAR(s->alpha, w, 1e-9);
  }
  EXPECT_EQ(repeats, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(juggler.contains(t.get()));
}

TEST_F(TweenTest, InfiniteTweenNeverCompletesAndALongFrameCarriesOver) {
  auto s = std::make_shared<Sprite>();
  auto t = Tween::create(1.0);
  // A repeat count of 0 means no end, not zero runs.
  t->animate(s, &Sprite::alpha, 0.0).setRepeatCount(0);
  juggler.add(t);
  // 2.25 s spans two whole runs plus a quarter of the third. Without reverse each run starts again
  // at 1, so alpha is 1 - 0.25 = 0.75.
  frame(2250);
  EXPECT_NEAR(s->alpha, 0.75, 1e-9);
  frames(100, 500);
  EXPECT_FALSE(t->isComplete());
  EXPECT_TRUE(juggler.contains(t.get()));
}

TEST_F(TweenTest, ZeroLengthTweenJumpsToItsEndOnTheFirstFrame) {
  auto s = std::make_shared<Sprite>();
  auto t = Tween::create(0.0);
  t->animate(s, &Sprite::x, 7.0);
  juggler.add(t);
  frame();
  EXPECT_FLOAT_EQ(s->x, 7);
  EXPECT_TRUE(t->isComplete());
}

TEST_F(TweenTest, IntegerPropertiesRoundAndClamp) {
  auto s = std::make_shared<Sprite>();
  auto t = Tween::create(1.0);
  t->animate(s, &Sprite::frame, 1e12);
  juggler.add(t);
  // Halfway the value is 5e11, far above what an int can hold, so it must stop at the largest int
  // and not overflow in the conversion.
  frame(500);
  EXPECT_EQ(s->frame, 2147483647);
}

TEST_F(TweenTest, TweenWhoseObjectDiedEndsWithoutAnotherCall) {
  auto s = std::make_shared<Sprite>();
  int updates = 0, completes = 0;
  auto t = Tween::create(1.0);
  t->animate(s, &Sprite::x, 100.0)
      .onUpdate(Callback<>::anonymous([&] { ++updates; }))
      .onComplete(Callback<>::anonymous([&] { ++completes; }));
  juggler.add(t);
  frame(100);
  EXPECT_EQ(updates, 1);
  // This was the only strong reference, so the sprite dies here and the next step has to notice it
  // before calling onUpdate.
  s.reset();
  frame(100);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(t->isAborted());
  EXPECT_FALSE(juggler.contains(t.get()));
}

TEST_F(TweenTest, TweenBoundToADeadOwnersLifeNeverCallsIntoIt) {
  auto screen = std::make_unique<Screen>();
  Screen* raw = screen.get();
  auto t = Tween::create(1.0);
  // The field is passed by reference and the callback holds a plain pointer; neither keeps the
  // screen alive. The token tells the tween when to stop using the field.
  t->animate(screen->lifeToken(), screen->shade, 1.0).onUpdate(Callback<>(raw, &Screen::onUpdate));
  juggler.add(t);
  frame(100);
  EXPECT_NEAR(raw->shade, 0.1, 1e-9);
  EXPECT_EQ(raw->updates, 1);
  // From here on raw dangles and must not be read again.
  screen.reset();
  frames(20, 100);  // ASan reports any write into the freed screen
  EXPECT_TRUE(t->isAborted());
}

TEST_F(TweenTest, ResetInsideItsOwnOnCompleteReusesTheTween) {
  auto s = std::make_shared<Sprite>();
  auto t = Tween::create(0.5);
  int rounds = 0;
  // A std::function and not a plain lambda, because the body has to call itself by name from the
  // completion callback.
  std::function<void()> setUp = [&] {
    t->reset(0.5);
    // Rounds 0, 1 and 2 aim at 10, 0 and 10, so x ends at 10. The callback is given again in each
    // round, after the reset.
    t->animate(s, &Sprite::x, rounds % 2 ? 0.0 : 10.0).onComplete(Callback<>::anonymous([&] {
      ++rounds;
      if (rounds < 3) {
        setUp();
        juggler.add(t);
      }
    }));
  };
  setUp();
  juggler.add(t);
  // Three rounds of 0.5 s need 1.5 s; the remaining second shows that no fourth round begins.
  frames(10, 250);
  EXPECT_EQ(rounds, 3);
  EXPECT_FLOAT_EQ(s->x, 10);
  EXPECT_FALSE(juggler.contains(t.get()));
}

TEST_F(TweenTest, NextTweenRunsOnTheSameJugglerAfterwards) {
  auto s = std::make_shared<Sprite>();
  s->alpha = 1;
  auto up = Tween::create(0.025, Transitions::EASE_IN_OUT);
  auto down = Tween::create(0.2, Transitions::EASE_IN_OUT);
  up->animate(s, &Sprite::alpha, 1.05).setNextTween(down);
  down->animate(s, &Sprite::alpha, 1.0);
  juggler.add(up);
  frame(25);
  EXPECT_NEAR(s->alpha, 1.05, 1e-9);
  EXPECT_TRUE(juggler.contains(down.get()));
  frame(100);
  // Half of the way down from 1.05 to 1.0. This holds only if the second tween reads its start
  // value when it begins: at set-up alpha was still 1, and it would not have moved from there.
  EXPECT_NEAR(s->alpha, 1.025, 1e-9);
  frame(100);
  EXPECT_NEAR(s->alpha, 1.0, 1e-9);
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(TweenTest, RemoveTweensDropsOnlyThoseAimedAtTheTarget) {
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Sprite>();
  auto ta = Tween::create(1.0);
  ta->animate(a, &Sprite::x, 100.0);
  auto tb = Tween::create(1.0);
  tb->animate(b, &Sprite::x, 100.0);
  juggler.add(ta);
  juggler.add(tb);
  EXPECT_TRUE(juggler.containsTweens(a.get()));
  juggler.removeTweens(a.get());
  EXPECT_FALSE(juggler.containsTweens(a.get()));
  // Only b's tween is left to run, so a stays at 0 while b gets halfway.
  frame(500);
  EXPECT_FLOAT_EQ(a->x, 0);
  EXPECT_NEAR(b->x, 50, 1e-4);
}

}  // namespace

namespace {

TEST_F(TweenTest, OwnerEndedByTheLastUpdateGetsNoCompletion) {
  auto s = std::make_shared<Sprite>();
  int completes = 0;
  auto t = Tween::create(0.1);
  t->animate(s, &Sprite::x, 1.0)
      .onUpdate(Callback<>::anonymous([&] { s.reset(); }))
      .onComplete(Callback<>::anonymous([&] { ++completes; }));
  juggler.add(t);
  // One frame covers the whole length, so the last update and the completion fall into the same
  // step. The update frees the sprite, and the tween has to check for it again before it reports
  // completion.
  frame(100);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(t->isAborted());
}

}  // namespace
