// Nine-slice forms the feature screens use: a three-slice as high as its texture, and a strip
// that repeats the whole texture.
#include <gtest/gtest.h>

#include "platform/display/NineSliceImage.h"
#include "support/display/RenderFixture.h"

using namespace platform;
using testsupport::patternTexture;
using testsupport::RenderFixture;

namespace {

TEST(NineSliceForScreens, HorizontalThreeSliceStretchesOnlyItsCentre) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  fx.stage().setColor(0x000000);
  // Red left end (x < 36), green centre (36 to 457), blue right end, 500 x 40.
  auto t = patternTexture(500, 40, [](int x, int) -> std::uint32_t {
    return x < 36 ? 0xFFFF0000 : x < 457 ? 0xFF00FF00 : 0xFF0000FF;
  });
  auto img = std::make_shared<NineSliceImage>(t, Rectangle{36, 0, 421, 40});
  img->setSmoothing(false);
  img->setPosition(20, 100);
  img->setWidth(600);
  fx.stage().addChild(img);
  EXPECT_DOUBLE_EQ(img->width(), 600);
  EXPECT_DOUBLE_EQ(img->height(), 40);
  auto shot = fx.snap();
  struct Probe {
    int x;
    std::uint32_t rgb;
  } probes[] = {{21, 0xFF0000},  {54, 0xFF0000},  {57, 0x00FF00}, {400, 0x00FF00},
                {575, 0x00FF00}, {578, 0x0000FF}, {618, 0x0000FF}};
  for (const Probe& p : probes)
    for (int y : {100, 120, 139}) {
      SCOPED_TRACE(testing::Message() << "x " << p.x << " y " << y);
      EXPECT_TRUE(shot->at(p.x, y).near(p.rgb)) << shot->at(p.x, y).text();
    }
  EXPECT_TRUE(shot->at(400, 141).near(0x000000));  // nothing below the grid's full height
}

TEST(NineSliceForScreens, RepeatedStripTilesWholeTexturesAndCutsTheLast) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  fx.stage().setColor(0x000000);
  // Red left half, green right half, 20 x 10.
  auto t = patternTexture(20, 10, [](int x, int) -> std::uint32_t { return x < 10 ? 0xFFFF0000 : 0xFF00FF00; });
  auto strip = std::make_shared<NineSliceImage>(t, Rectangle{0, 0, 20, 10}, true);
  strip->setSmoothing(false);
  strip->setPosition(0, 200);
  strip->setWidth(327);
  fx.renderer().renderFrame(fx.stage());
  const int without = fx.renderer().lastQuads();
  fx.stage().addChild(strip);
  auto shot = fx.snap();
  EXPECT_EQ(fx.renderer().lastQuads() - without, 17);  // 16 whole tiles and a cut seventeenth
  struct Probe {
    int x;
    std::uint32_t rgb;
  } probes[] = {{1, 0xFF0000},   {12, 0x00FF00},  {301, 0xFF0000}, {315, 0x00FF00},
                {320, 0xFF0000}, {326, 0xFF0000}, {328, 0x000000}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "x " << p.x);
    EXPECT_TRUE(shot->at(p.x, 205).near(p.rgb)) << shot->at(p.x, 205).text();
  }
}

}  // namespace
