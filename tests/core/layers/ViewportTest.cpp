/*
 * Checks the rectangle that Viewport::compute gives for a screen size, without making a renderer.
 */
#include <gtest/gtest.h>

#include "core/Viewport.h"

namespace {

// At 600 x 800 the 2:3 shape is 533.33 wide and the left bar of 33.33 becomes a whole 33. 1136 /
// 640 fills the screen, yet the taller 640 / 320 gets bars.
TEST(Viewport, DesignSpaceFitsCentredOrFillsTheTallScreens) {
  struct Row {
    int w, h;
    double x, y, vw, vh;
  } rows[] = {
      {640, 960, 0, 0, 640, 960},   {600, 800, 33, 0, 533.333333, 800}, {480, 800, 0, 40, 480, 720},
      {320, 640, 0, 80, 320, 480},  {640, 1136, 0, 0, 640, 1136},        {720, 1280, 0, 0, 720, 1280},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
    const platform::Rectangle v = core::Viewport::compute(r.w, r.h);
    EXPECT_DOUBLE_EQ(v.x, r.x);
    EXPECT_DOUBLE_EQ(v.y, r.y);
    EXPECT_NEAR(v.width, r.vw, 1e-5);
    EXPECT_NEAR(v.height, r.vh, 1e-5);
  }
}

TEST(Viewport, ZeroSizedScreenFallsBackToTheDesignSize) {
  const platform::Rectangle v = core::Viewport::compute(0, 0);
  EXPECT_EQ(v.width, 640);
  EXPECT_EQ(v.height, 960);
}

}  // namespace
