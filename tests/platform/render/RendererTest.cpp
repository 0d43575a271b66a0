// Batching, tint, blending, smoothing, render targets and renderer replacement, read back
// from the offscreen renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/texture/RenderTexture.h"
#include "platform/texture/TextureSource.h"
#include "support/display/RenderFixture.h"

using namespace platform;
using testsupport::RenderFixture;
using testsupport::solidTexture;

namespace {

// Draws small scenes offscreen and checks them in two ways: by the renderer's counts of quads and
// draw calls, and by the colour of single pixels in a snapshot. Each test builds its own
// RenderFixture, fills the stage and then draws, since the counts and pixels tell of the last
// drawing only. Images made by the shared helper have smoothing off, so a probe near an edge reads
// a pure texel colour. Two tests skip themselves on SDL's software renderer, which cannot do what
// they check.
std::shared_ptr<Image> imageAt(TexturePtr t, double x, double y) {
  auto i = std::make_shared<Image>(std::move(t));
  i->setPosition(x, y);
  i->setSmoothing(false);
  return i;
}

TEST(RendererBatching, ConsecutiveQuadsOfOneTextureShareOneCall) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  auto a = solidTexture(8, 8, 0xFF0000), b = solidTexture(8, 8, 0x00FF00);
  for (int i = 0; i < 10; ++i) fx.stage().addChild(imageAt(a, i * 10, 0));
  fx.renderer().renderFrame(fx.stage());
  EXPECT_EQ(fx.renderer().lastQuads(), 11);      // with the stage's own colour
  EXPECT_EQ(fx.renderer().lastDrawCalls(), 2);   // stage colour, then the ten images
  fx.stage().removeChildren();
  // Neighbours now alternate between two textures, so no two images in a row can share a call: ten
  // calls and one for the stage colour.
  for (int i = 0; i < 10; ++i) fx.stage().addChild(imageAt(i % 2 ? a : b, i * 10, 0));
  fx.renderer().renderFrame(fx.stage());
  EXPECT_EQ(fx.renderer().lastDrawCalls(), 11);
}

// A long clipped column (a scrolled list): the rows wholly outside the clip are not sent at all,
// a row the clip cuts is, and the picture is what the clip shows.
TEST(RendererBatching, QuadsWhollyOutsideTheClipAreNotSent) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  fx.stage().setColor(0x000000);
  auto list = std::make_shared<Sprite>();
  list->setClipRect(Rectangle{0, 0, 100, 90});
  auto red = solidTexture(100, 20, 0xFF0000), green = solidTexture(100, 20, 0x00FF00);
  // Row i starts at 20 * i - 45: row 1 ends at -5, just above the clip, and row 7 starts at 95,
  // just below it. Even rows are red, so the probes at 10, 30 and 85 meet rows 2, 3 and 6.
  for (int i = 0; i < 200; ++i) list->addChild(imageAt(i % 2 ? green : red, 0, i * 20.0 - 45));
  fx.stage().addChild(list);
  auto shot = fx.snap();
  // Rows 2 to 6 reach into 0..90 (row 2 is cut at 0, row 6 at 90), and the stage's own colour.
  EXPECT_EQ(fx.renderer().lastQuads(), 6);
  EXPECT_TRUE(shot->at(50, 10).near(0xFF0000));
  EXPECT_TRUE(shot->at(50, 30).near(0x00FF00));
  EXPECT_TRUE(shot->at(50, 85).near(0xFF0000));
  EXPECT_TRUE(shot->at(50, 100).near(0x000000));
}

TEST(RendererPixels, MissingOrDisposedTexturesDrawNothing) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  fx.stage().setColor(0x102030);
  auto none = std::make_shared<Image>(nullptr);
  // The size is set by hand, so the image has an area that could be drawn although it has no
  // texture.
  none->setSize(100, 100);
  fx.stage().addChild(none);
  auto gone = solidTexture(50, 50, 0xFFFFFF);
  fx.stage().addChild(imageAt(gone, 200, 0));
  // Disposed while its image is already on the stage, so the renderer meets the dead texture while
  // drawing.
  gone->dispose();
  auto shot = fx.snap();
  EXPECT_TRUE(shot->at(10, 10).near(0x102030));
  EXPECT_TRUE(shot->at(210, 10).near(0x102030));
}

TEST(RendererPixels, TintBlendAndInvisibleObjects) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  auto tinted = imageAt(solidTexture(20, 20, 0xFFFFFF), 0, 0);
  tinted->setColor(0x00FF00);
  fx.stage().addChild(tinted);
  auto blue = std::make_shared<Quad>(20, 20, 0x0000FF);
  blue->setPosition(100, 0);
  auto red = std::make_shared<Quad>(20, 20, 0xFF0000);
  red->setPosition(100, 0);
  // Adding red to the blue beneath gives magenta; ordinary blending of an opaque quad would leave
  // plain red.
  red->setBlendMode(BlendMode::Add);
  fx.stage().addChild(blue);
  fx.stage().addChild(red);
  auto hidden = std::make_shared<Quad>(20, 20, 0xFFFFFF);
  hidden->setPosition(200, 0);
  hidden->setVisible(false);
  fx.stage().addChild(hidden);
  auto shot = fx.snap();
  EXPECT_TRUE(shot->at(10, 10).near(0x00FF00)) << shot->at(10, 10).text();
  EXPECT_TRUE(shot->at(110, 10).near(0xFF00FF)) << shot->at(110, 10).text();
  EXPECT_TRUE(shot->at(210, 10).near(0x000000));
}

TEST(RendererPixels, SmoothingBlendsScaledTexelsOnlyWhenOn) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  if (fx.renderer().driverName() == "software") GTEST_SKIP() << "SDL's software renderer samples the nearest texel only";
  // Stretched to 200 points, the two texels meet at x 100 with their centres at 50 and 150. At x
  // 90 the sharp image is still pure red, while the smoothed one is about 40 percent of the way to
  // blue.
  auto two = testsupport::patternTexture(2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF0000FFu; });
  auto sharp = imageAt(two, 0, 0);
  sharp->setSize(200, 10);
  auto soft = imageAt(two, 0, 20);
  soft->setSize(200, 10);
  soft->setSmoothing(true);
  fx.stage().addChild(sharp);
  fx.stage().addChild(soft);
  auto shot = fx.snap();
  EXPECT_TRUE(shot->at(90, 5).near(0xFF0000));
  const auto mid = shot->at(90, 25);
  EXPECT_GT(mid.b, 20);  // blended toward the blue texel
  EXPECT_GT(mid.r, 20);
}

TEST(RendererPixels, PerCornerTexCoordsFlipTheImage) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  auto halves = testsupport::patternTexture(20, 10, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0xFF0000FFu; });
  auto img = imageAt(halves, 0, 0);
  // Corners 0 and 2 get u = 1 and corners 1 and 3 get u = 0, while v is unchanged, so the picture
  // flips left to right only.
  img->setTexCoords(0, 1, 0);
  img->setTexCoords(1, 0, 0);
  img->setTexCoords(2, 1, 1);
  img->setTexCoords(3, 0, 1);
  fx.stage().addChild(img);
  auto shot = fx.snap();
  EXPECT_TRUE(shot->at(3, 5).near(0x0000FF));
  EXPECT_TRUE(shot->at(17, 5).near(0xFF0000));
}

TEST(RendererTargets, RenderTextureHoldsWhatWasDrawnIntoIt) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  auto rt = RenderTexture::create(64, 64);
  ASSERT_TRUE(rt);
  Quad green(32, 32, 0x00FF00);
  rt->draw(green);
  SDL_Surface* px = rt->readPixels();
  ASSERT_TRUE(px);
  const auto* p = static_cast<const std::uint32_t*>(px->pixels);
  // The pitch is divided by four to count pixels. Point (10, 10) lies in the 32 x 32 quad; (50,
  // 50) lies outside it and must keep alpha 0.
  EXPECT_EQ(p[10 * (px->pitch / 4) + 10] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(p[50 * (px->pitch / 4) + 50] >> 24, 0u);  // still clear
  // The caller frees the surface, and only after the last read through p, which points into it.
  SDL_FreeSurface(px);
  fx.stage().setColor(0x000080);
  fx.stage().addChild(imageAt(rt, 100, 100));
  auto shot = fx.snap();
  EXPECT_TRUE(shot->at(110, 110).near(0x00FF00));
  EXPECT_TRUE(shot->at(150, 150).near(0x000080));
}

TEST(RendererTargets, HalfTransparentContentShowsWithoutDarkening) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  // Its blend modes are fixed: none composes premultiplied pixels, so such content shows darker.
  if (fx.renderer().driverName() == "software") GTEST_SKIP() << "SDL's software renderer has no premultiplied blend";
  auto rt = RenderTexture::create(32, 32);
  ASSERT_TRUE(rt);
  Quad white(32, 32, 0xFFFFFF);
  white.setAlpha(0.5);
  rt->draw(white);
  fx.stage().setColor(0x000000);
  fx.stage().addChild(imageAt(rt, 0, 0));
  auto faded = imageAt(rt, 100, 0);
  faded->setAlpha(0.5);
  fx.stage().addChild(faded);
  auto shot = fx.snap();
  // Half white over black is mid grey, as if the quad had been drawn on the stage itself.
  EXPECT_TRUE(shot->at(10, 10).near(0x808080, 4)) << shot->at(10, 10).text();
  // Half of the mid grey again is 0x40. Multiplying by the content's alpha a second time would
  // give 0x40 for the first image and 0x20 for this one.
  EXPECT_TRUE(shot->at(110, 10).near(0x404040, 4)) << shot->at(110, 10).text();
}

TEST(RendererLifetime, TexturesUploadAgainToANewRenderer) {
  // The texture outlives both fixtures, so in the second round it meets a renderer it was never
  // uploaded to.
  auto tex = solidTexture(10, 10, 0xFFFF00);
  for (int round = 0; round < 2; ++round) {
    RenderFixture fx;
    ASSERT_TRUE(fx.ok());
    fx.stage().addChild(imageAt(tex, 0, 0));
    auto shot = fx.snap();
    EXPECT_TRUE(shot->at(5, 5).near(0xFFFF00)) << "round " << round;
  }
  // The pixels are still held in memory after the uploads, which is what makes another one
  // possible.
  EXPECT_NE(tex->source()->surface(), nullptr);
}

TEST(RendererFallback, BothRenderersDrawTheSameProbes) {
  // The environment can name SDL's renderer over the client's choice (the software test pass).
  const char* forced = std::getenv("SDL_RENDER_DRIVER");
  const bool onlySoftware = forced && std::string(forced) == "software";
  for (bool software : {false, true}) {
    RenderFixture fx(640, 960, software);
    ASSERT_TRUE(fx.ok());
    SCOPED_TRACE(fx.renderer().driverName());
    // When the environment forces the software driver, both rounds run on it, whatever the fixture
    // asks for.
    EXPECT_EQ(fx.renderer().driverName() == "software", software || onlySoftware);
    auto halves = testsupport::patternTexture(40, 20, [](int x, int) { return x < 20 ? 0xFFFF0000u : 0xFF0000FFu; });
    auto img = imageAt(halves, 100, 50);
    img->setScaleX(-1);
    fx.stage().addChild(img);
    auto box = std::make_shared<Sprite>();
    box->setPosition(200, 0);
    // The clip ends at x 220 while the quad reaches 250, so the probe at 230 falls on a part that
    // must be cut off.
    box->setClipRect(Rectangle{0, 0, 20, 20});
    auto q = std::make_shared<Quad>(50, 50, 0x00FF00);
    q->setAlpha(0.5);
    box->addChild(q);
    fx.stage().addChild(box);
    auto shot = fx.snap();
    EXPECT_TRUE(shot->at(65, 60).near(0x0000FF));
    EXPECT_TRUE(shot->at(95, 60).near(0xFF0000));
    EXPECT_TRUE(shot->at(210, 10).near(0x008000, 4)) << shot->at(210, 10).text();
    EXPECT_TRUE(shot->at(230, 10).near(0x000000));
  }
}

TEST(RendererViewport, DesignSpaceMapsIntoTheViewportRectangle) {
  RenderFixture fx(600, 800);
  ASSERT_TRUE(fx.ok());
  // The scale is 800 / 960, so the 640 design points across take 533.33 pixels, from 33 to about
  // 566. The probes at 10 and 590 fall in the bars on either side.
  fx.renderer().setViewport(Rectangle{33, 0, 533.3333333, 800});
  fx.stage().setColor(0xFFFFFF);
  auto shot = fx.snap();
  EXPECT_TRUE(shot->at(10, 400).near(0x000000));
  EXPECT_TRUE(shot->at(40, 400).near(0xFFFFFF));
  EXPECT_TRUE(shot->at(590, 400).near(0x000000));
  // The middle of the viewport must map back to the middle of the 640 x 960 design space.
  const Point d = fx.renderer().outputToDesign(33 + 533.3333333 / 2, 400);
  EXPECT_NEAR(d.x, 320, 1e-6);
  EXPECT_NEAR(d.y, 480, 1e-6);
}

}  // namespace
