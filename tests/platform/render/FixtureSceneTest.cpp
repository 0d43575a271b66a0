// The fixture scene drawn offscreen through the real renderer, checked by pixel probes.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/texture/TextureAtlas.h"
#include "support/display/RenderFixture.h"

using namespace platform;
using testsupport::patternTexture;
using testsupport::RenderFixture;
using testsupport::solidTexture;

namespace {

constexpr std::uint32_t kBg = 0x202020, kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00,
                        kYellow = 0xFFFF00, kMagenta = 0xFF00FF;

// Left half one colour, right half another.
TexturePtr halves(int w, int h, std::uint32_t left, std::uint32_t right) {
  return patternTexture(w, h, [=](int x, int) { return 0xFF000000u | (x < w / 2 ? left : right); });
}

// 30 x 30: a 10-point red border; the centre cell's left half green, right half blue.
TexturePtr nineSliceTexture() {
  return patternTexture(30, 30, [](int x, int y) {
    if (x < 10 || x >= 20 || y < 10 || y >= 20) return 0xFF000000u | kRed;
    return 0xFF000000u | (x < 15 ? kGreen : kBlue);
  });
}

void buildScene(Stage& stage) {
  stage.setColor(kBg);

  // Mirroring: red|blue mirrored about its left edge at x 100 -> blue|red over 60..100.
  auto mirrored = std::make_shared<Image>(halves(40, 20, kRed, kBlue));
  mirrored->setPosition(100, 50);
  mirrored->setScaleX(-1);
  mirrored->setSmoothing(false);
  stage.addChild(mirrored);

  // Pivot at the centre, a quarter turn clockwise: red|yellow becomes red above yellow.
  auto turned = std::make_shared<Image>(halves(60, 20, kRed, kYellow));
  turned->setPivotX(30);
  turned->setPivotY(10);
  turned->setPosition(300, 60);
  turned->setRotation(std::numbers::pi / 2);
  turned->setSmoothing(false);
  stage.addChild(turned);

  // Alpha 0.5 red over blue.
  auto under = std::make_shared<Quad>(100, 60, kBlue);
  under->setPosition(400, 30);
  stage.addChild(under);
  auto over = std::make_shared<Quad>(100, 60, kRed);
  over->setPosition(400, 30);
  over->setAlpha(0.5);
  stage.addChild(over);

  // A clip rectangle of 50 x 50 over a 100 x 100 green quad.
  auto clipped = std::make_shared<Sprite>();
  clipped->setPosition(20, 200);
  clipped->setClipRect(Rectangle{0, 0, 50, 50});
  clipped->addChild(std::make_shared<Quad>(100, 100, kGreen));
  stage.addChild(clipped);

  // Nine-slice, stretched and tiled, 110 x 50 each.
  auto stretched = std::make_shared<NineSliceImage>(nineSliceTexture(), Rectangle{10, 10, 10, 10});
  stretched->setSize(110, 50);
  stretched->setPosition(150, 200);
  stretched->setSmoothing(false);
  stage.addChild(stretched);
  auto tiled = std::make_shared<NineSliceImage>(nineSliceTexture(), Rectangle{10, 10, 10, 10}, true);
  tiled->setSize(110, 50);
  tiled->setPosition(300, 200);
  tiled->setSmoothing(false);
  stage.addChild(tiled);

  // An atlas region of 16 x 16 trimmed out of a 32 x 24 frame at offset (8, 4).
  auto sheet = patternTexture(64, 32, [](int x, int y) {
    return x < 16 && y < 16 ? 0xFF000000u | kMagenta : 0xFF000000u | kYellow;
  });
  TextureAtlas atlas(sheet, R"(<TextureAtlas imagePath="sheet.png">
      <SubTexture name="trim" x="0" y="0" width="16" height="16" frameX="-8" frameY="-4" frameWidth="32" frameHeight="24"/>
    </TextureAtlas>)");
  auto trimmed = std::make_shared<Image>(atlas.getTexture("trim"));
  trimmed->setPosition(450, 200);
  trimmed->setSmoothing(false);
  trimmed->setName("trim");
  stage.addChild(trimmed);
}

class FixtureScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.ok()) << SDL_GetError();
    buildScene(fx.stage());
    shot = fx.snap();
    ASSERT_TRUE(shot->ok());
  }
  void expectAt(int x, int y, std::uint32_t rgb, int tol = 3) {
    EXPECT_TRUE(shot->at(x, y).near(rgb, tol)) << "at " << x << "," << y << ": " << shot->at(x, y).text();
  }
  RenderFixture fx;
  std::unique_ptr<testsupport::Snapshot> shot;
};

TEST_F(FixtureScene, WritesPng) {
  const std::string path = testsupport::outputPath("display_fixture_scene.png");
  ASSERT_TRUE(fx.stage().savePng(path));
  auto t = Texture::fromFile(path);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 640);
  EXPECT_EQ(t->height(), 960);
}

TEST_F(FixtureScene, NegativeScaleMirrorsAboutThePivot) {
  expectAt(65, 60, kBlue);
  expectAt(95, 60, kRed);
  expectAt(105, 60, kBg);  // nothing right of the pivot
}

TEST_F(FixtureScene, PivotWithRotationTurnsAboutThePivot) {
  expectAt(300, 35, kRed);
  expectAt(300, 85, kYellow);
  expectAt(280, 60, kBg);
  expectAt(320, 60, kBg);
}

TEST_F(FixtureScene, HalfAlphaBlendsOverTheColourBeneath) {
  const auto p = shot->at(450, 60);
  EXPECT_NEAR(p.r, 128, 3);
  EXPECT_EQ(p.g, 0);
  EXPECT_NEAR(p.b, 127, 3);
}

TEST_F(FixtureScene, ClipRectangleCutsOffChildren) {
  expectAt(40, 220, kGreen);
  expectAt(68, 248, kGreen);
  expectAt(75, 220, kBg);
  expectAt(40, 255, kBg);
}

TEST_F(FixtureScene, StretchedNineSliceKeepsCornersAndStretchesCentre) {
  expectAt(152, 202, kRed);   // corner
  expectAt(255, 245, kRed);   // opposite corner
  expectAt(205, 203, kRed);   // top edge
  expectAt(170, 225, kGreen); // centre, left half of the stretched cell (90 wide)
  expectAt(195, 225, kGreen);
  expectAt(210, 225, kBlue);
  expectAt(245, 225, kBlue);
}

TEST_F(FixtureScene, TiledNineSliceRepeatsTheCentreCell) {
  expectAt(302, 202, kRed);
  // Cells of 10 from x 310: green on the first five points, blue on the last five.
  for (int cell = 0; cell < 9; ++cell) {
    expectAt(310 + cell * 10 + 2, 225, kGreen);
    expectAt(310 + cell * 10 + 7, 225, kBlue);
  }
  expectAt(405, 225, kRed);  // right edge
}

TEST_F(FixtureScene, AtlasRegionSitsAtItsFrameOffset) {
  auto img = fx.stage().getChildByName("trim");
  ASSERT_TRUE(img);
  EXPECT_DOUBLE_EQ(img->width(), 32);
  EXPECT_DOUBLE_EQ(img->height(), 24);
  expectAt(450 + 8 + 2, 200 + 4 + 2, kMagenta);
  expectAt(450 + 8 + 14, 200 + 4 + 14, kMagenta);
  expectAt(450 + 3, 200 + 2, kBg);    // transparent margin of the frame
  expectAt(450 + 27, 200 + 10, kBg);  // right of the region, inside the frame
}

}  // namespace
