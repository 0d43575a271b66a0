// Skew: its matrix, and the bounds, touches and pixels that follow from it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "support/display/RenderFixture.h"

using namespace platform;
using testsupport::RenderFixture;

namespace {

constexpr double kPi = std::numbers::pi;

// Compares field by field, so a failure names the component that is off.
void expectMatrix(const Matrix& m, const Matrix& e) {
  EXPECT_NEAR(m.a, e.a, 1e-12);
  EXPECT_NEAR(m.b, e.b, 1e-12);
  EXPECT_NEAR(m.c, e.c, 1e-12);
  EXPECT_NEAR(m.d, e.d, 1e-12);
  EXPECT_NEAR(m.tx, e.tx, 1e-12);
  EXPECT_NEAR(m.ty, e.ty, 1e-12);
}

TEST(Skew, EqualSkewsTurnLikeARotation) {
  // Position, pivot and scale are set alike on both quads, so any difference could only come from
  // the skews.
  Quad skewed(10, 10), turned(10, 10);
  skewed.setSkewX(0.5);
  skewed.setSkewY(0.5);
  turned.setRotation(0.5);
  for (Quad* q : {&skewed, &turned}) {
    q->setPosition(30, 40);
    q->setPivotX(5);
    q->setScale(2);
  }
  expectMatrix(skewed.transformationMatrix(), turned.transformationMatrix());
}

TEST(Skew, MatrixAddsSkewToRotationPerAxis) {
  Quad q(10, 10);
  q.setScaleX(2);
  q.setScaleY(3);
  q.setRotation(0.25);
  q.setSkewX(0.5);
  q.setSkewY(-0.125);
  q.setPivotX(4);
  q.setPivotY(6);
  q.setPosition(100, 200);
  // The x axis turns by rotation plus skewY, 0.25 - 0.125 = 0.125, and the y axis by rotation plus
  // skewX, 0.25 + 0.5 = 0.75. Each scale stretches its own axis.
  const double a = 2 * std::cos(0.125), b = 2 * std::sin(0.125);
  const double c = -3 * std::sin(0.75), d = 3 * std::cos(0.75);
  // The translation takes off the transformed pivot (4, 6), so that the pivot itself lands on the
  // position (100, 200).
  expectMatrix(q.transformationMatrix(), {a, b, c, d, 100 - 4 * a - 6 * c, 200 - 4 * b - 6 * d});
  EXPECT_DOUBLE_EQ(q.skewX(), 0.5);
  EXPECT_DOUBLE_EQ(q.skewY(), -0.125);
}

TEST(Skew, SetterMarksTheCachedMatrix) {
  Quad q(10, 10);
  EXPECT_DOUBLE_EQ(q.transformationMatrix().b, 0);  // cached now
  // A quarter turn of the x axis makes b the sine of 90 degrees. A stale cached matrix would still
  // give 0.
  q.setSkewY(kPi / 2);
  EXPECT_NEAR(q.transformationMatrix().b, 1, 1e-12);
  q.setSkewY(0);
  EXPECT_NEAR(q.transformationMatrix().b, 0, 1e-12);
}

TEST(Skew, BoundsAndTouchesFollowTheSkewedQuad) {
  Stage stage;
  auto q = std::make_shared<Quad>(100, 10);
  q->setSkewY(kPi / 6);
  stage.addChild(q);
  const Rectangle r = q->getBounds(&stage);
  EXPECT_NEAR(r.x, 0, 0.01);
  EXPECT_NEAR(r.y, 0, 0.01);
  // The 100 long edge slants by 30 degrees: 100 cos 30 = 86.6 wide and 100 sin 30 = 50 down, plus
  // the 10 of the upright side for the height.
  EXPECT_NEAR(r.width, 86.6, 0.01);
  EXPECT_NEAR(r.height, 60, 0.01);
  // At x = 80 the slanted quad spans y from 80 tan 30 = 46.2 to 56.2, so 50 hits it and 5 lies
  // above it.
  EXPECT_EQ(stage.hitTest({80, 50}), q.get());
  EXPECT_NE(stage.hitTest({80, 5}), q.get());  // inside the box, outside the slanted quad
}

TEST(Skew, SkewedQuadDrawsSlanted) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  fx.stage().setColor(0x000000);
  auto q = std::make_shared<Quad>(100, 10, 0x00FF00);
  q->setPosition(100, 100);
  q->setSkewY(kPi / 6);
  fx.stage().addChild(q);
  auto shot = fx.snap();
  EXPECT_TRUE(shot->at(180, 150).near(0x00FF00));  // (80, 50) of the quad's parent space
  EXPECT_TRUE(shot->at(180, 105).near(0x000000));
  // Ten pixels in, the quad spans 5.8 to 15.8 below y = 100, so 108 is inside and 125 is not.
  EXPECT_TRUE(shot->at(110, 108).near(0x00FF00));
  EXPECT_TRUE(shot->at(110, 125).near(0x000000));
}

}  // namespace
