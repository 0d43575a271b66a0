/*
 * Applies the colour matrix and the glow to small pixel buffers in place and compares single
 * pixels.
 */
#include <gtest/gtest.h>

#include "platform/text/PixelFilters.h"

using namespace platform::text;

TEST(PixelFilters, GreyMatrixGivesLuminanceAndKeepsAlpha) {
  Pixels p(3, 1);
  p.set(0, 0, {255, 0, 0, 255});
  p.set(1, 0, {0, 255, 0, 128});
  p.set(2, 0, {255, 255, 255, 0});
  applyColorMatrix(p, greyMatrix());
  // The weights differ by channel: full red gives 54 of 255, about 0.21, and full green 182, about
  // 0.71.
  EXPECT_EQ(p.at(0, 0), (Rgba{54, 54, 54, 255}));
  EXPECT_EQ(p.at(1, 0), (Rgba{182, 182, 182, 128}));
  EXPECT_EQ(p.at(2, 0).a, 0);
}

TEST(PixelFilters, GlowSpreadsOutsideTheShapeOnly) {
  Pixels p(11, 11);
  p.fillRect(4, 4, 3, 3, {255, 255, 255, 255});
  GlowStyle g;
  g.color = 0x07F2FB;
  g.blurX = g.blurY = 2;
  g.strength = 1;
  applyGlow(p, g);
  EXPECT_EQ(p.at(5, 5), (Rgba{255, 255, 255, 255}));
  // One pixel left of the square, which covers 4 to 6 on both axes.
  Rgba edge = p.at(3, 5);
  EXPECT_GT(edge.a, 0);
  EXPECT_EQ(edge.r, 7);
  EXPECT_EQ(edge.g, 242);
  EXPECT_EQ(p.at(0, 0).a, 0);
  g.knockout = true;
  // A new buffer, since p already carries the first glow.
  Pixels k(11, 11);
  k.fillRect(4, 4, 3, 3, {255, 255, 255, 255});
  applyGlow(k, g);
  EXPECT_EQ(k.at(5, 5).a, 0);
  EXPECT_GT(k.at(3, 5).a, 0);
}
