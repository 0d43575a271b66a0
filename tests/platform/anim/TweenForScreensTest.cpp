// Tween uses the feature screens build on: a size moved through an overridden setter, and one
// tween object reused for every motion of its object.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Quad.h"
#include "support/runtime/VirtualTime.h"

using namespace platform;

namespace {

class TweenForScreensTest : public testsupport::VirtualTimeTest {
 protected:
  void TearDown() override {
    Juggler::main().purge();
    VirtualTimeTest::TearDown();
  }
};

// A card whose height is its own business (its face follows it), as a flip needs.
class Card : public Quad {
 public:
  Card() : Quad(100, 200) {}
  void setHeight(double h) override {
    heights.push_back(h);
    setSize(100, h);
  }
  std::vector<double> heights;
};

TEST_F(TweenForScreensTest, SizeTweenGoesThroughTheOverriddenSetter) {
  auto card = std::make_shared<Card>();
  auto t = Tween::create(0.5);
  t->animate(card, &DisplayObject::height, &DisplayObject::setHeight, 0.0);
  Juggler::main().add(t);
  frames(15);
  EXPECT_NEAR(card->height(), 100, 1e-6);
  frames(15);
  EXPECT_DOUBLE_EQ(card->height(), 0);
  EXPECT_DOUBLE_EQ(card->scaleY(), 1);  // resized, never scaled
  ASSERT_EQ(card->heights.size(), 30u);
  EXPECT_DOUBLE_EQ(card->heights.back(), 0);
}

TEST_F(TweenForScreensTest, ResetAndAddAgainReplacesAMotionInProgress) {
  auto q = std::make_shared<Quad>(10, 10);
  auto t = Tween::create(1);
  t->animate(q, &Quad::x, &Quad::setX, 100.0);
  ASSERT_TRUE(Juggler::main().add(t));
  frames(30);
  ASSERT_NEAR(q->x(), 50, 1e-6);

  t->reset(0.5);
  t->animate(q, &Quad::y, &Quad::setY, 40.0);
  EXPECT_FALSE(Juggler::main().add(t));  // still held: harmless
  EXPECT_EQ(Juggler::main().size(), 1u);
  frames(15);
  EXPECT_NEAR(q->y(), 20, 1e-6);
  EXPECT_NEAR(q->x(), 50, 1e-6);  // the first motion is gone
  frames(15);
  EXPECT_NEAR(q->y(), 40, 1e-6);
  frame();
  EXPECT_EQ(Juggler::main().size(), 0u);
}

TEST_F(TweenForScreensTest, ReplacingFromAnotherTweensCompletion) {
  auto q = std::make_shared<Quad>(10, 10);
  auto mover = Tween::create(1);
  mover->animate(q, &Quad::x, &Quad::setX, 100.0);
  auto timer = Tween::create(0.25);
  int completions = 0;
  timer->onComplete(Callback<>::anonymous([&] {
    ++completions;
    mover->reset(0.5);
    mover->animate(q, &Quad::x, &Quad::setX, -100.0);
    EXPECT_FALSE(Juggler::main().add(mover));
  }));
  Juggler::main().add(timer);  // before the mover: the replacement runs in the same pass
  Juggler::main().add(mover);
  frames(14);
  const double from = q->x();
  ASSERT_NEAR(from, 100.0 * 14 / 60, 1e-6);
  frame();
  ASSERT_EQ(completions, 1);
  EXPECT_NEAR(q->x(), from + (-100 - from) / 30, 1e-6);  // one frame of the new half-second motion
  frames(29);
  EXPECT_NEAR(q->x(), -100, 1e-6);
  frame();
  EXPECT_EQ(Juggler::main().size(), 0u);
}

}  // namespace
