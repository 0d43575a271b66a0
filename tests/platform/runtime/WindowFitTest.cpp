// The window's first size: the wanted size when it fits the display's usable area, else the
// largest of the same shape that does.
#include <gtest/gtest.h>

#include "platform/runtime/WindowFit.h"

using platform::WindowFit;
using platform::WindowSize;

TEST(WindowFitTest, ShrinksToTheUsableAreaKeepingTheShape) {
  const struct {
    WindowSize wanted, usable, expected;
  } cases[] = {
      {{640, 960}, {1920, 1080}, {640, 960}},   // fits
      {{640, 960}, {640, 960}, {640, 960}},     // exactly
      {{640, 960}, {1024, 768}, {512, 768}},    // height bound
      {{640, 960}, {1366, 728}, {485, 728}},    // a laptop under its panel, rounded down
      {{640, 960}, {400, 2000}, {400, 600}},    // width bound
      {{640, 960}, {0, 0}, {640, 960}},         // unknown display
      {{1280, 1920}, {1024, 768}, {512, 768}},  // JIANGHU_DISPLAY_WIDTH/_HEIGHT asked for more
  };
  for (const auto& c : cases) {
    const WindowSize got = WindowFit::fit(c.wanted, c.usable);
    EXPECT_EQ(got.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
    EXPECT_EQ(got.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
    EXPECT_LE(got.width, c.usable.width ? c.usable.width : got.width);
    EXPECT_LE(got.height, c.usable.height ? c.usable.height : got.height);
    // The shape stays within a pixel of 2:3.
    EXPECT_NEAR(got.width * 3.0, got.height * 2.0, 3.0);
  }
}
