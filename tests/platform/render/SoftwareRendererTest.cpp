// The software fallback renderer across texture churn: atlases drawn, disposed and made anew
// between frames, as screens do when one module replaces another.
#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/render/Painter.h"
#include "support/display/RenderFixture.h"

using namespace platform;
using testsupport::RenderFixture;

namespace {

// Disposes a texture while the frame is being drawn, as a screen torn down mid-frame does.
class Disposer : public DisplayObject {
 public:
  explicit Disposer(TexturePtr t) : t_(std::move(t)) {}
  Rectangle getBounds(const DisplayObject*) const override { return {}; }
  void render(Painter&, const Matrix&, double) override {
    if (t_) t_->dispose();
  }

 private:
  TexturePtr t_;
};

// The software renderer frees a texture's pixels at once; quads of it that were still waiting
// in the batch must have been sent before.
TEST(SoftwareRenderer, ATextureDisposedMidFrameStillShowsWhatWasDrawnBefore) {
  for (bool software : {true, false}) {
    RenderFixture fx(640, 960, software);
    ASSERT_TRUE(fx.ok());
    SCOPED_TRACE(fx.renderer().driverName());
    auto red = testsupport::solidTexture(16, 16, 0xFF0000);
    auto blue = testsupport::solidTexture(16, 16, 0x0000FF);
    auto a = std::make_shared<Image>(red);
    auto b = std::make_shared<Image>(blue);
    b->setPosition(100, 0);
    fx.stage().addChild(a);
    fx.stage().addChild(std::make_shared<Disposer>(red));
    fx.stage().addChild(b);
    auto shot = fx.snap();
    EXPECT_TRUE(shot->at(8, 8).near(0xFF0000)) << shot->at(8, 8).text();
    EXPECT_TRUE(shot->at(108, 8).near(0x0000FF)) << shot->at(108, 8).text();
  }
}

TEST(SoftwareRenderer, AtlasesReplacedBetweenFramesDrawTheNewPixels) {
  RenderFixture fx(640, 960, true);
  ASSERT_TRUE(fx.ok());
  ASSERT_EQ(fx.renderer().driverName(), "software");
  const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    const std::uint32_t c = colours[round % 4];
    auto atlas = testsupport::solidTexture(64, 64, c);
    auto screen = std::make_shared<Sprite>();
    for (int i = 0; i < 6; ++i) {
      auto part = Texture::fromTexture(atlas, Rectangle{double(i % 2) * 32, double(i / 2 % 2) * 32, 32, 32});
      auto img = std::make_shared<Image>(part);
      img->setPosition(i * 40, 0);
      img->setSmoothing(i % 2 == 0);
      img->setScaleX(1.5);
      if (i == 5) img->setBlendMode(BlendMode::Add);
      screen->addChild(img);
    }
    fx.stage().addChild(screen);
    auto shot = fx.snap();
    EXPECT_TRUE(shot->at(10, 10).near(c)) << shot->at(10, 10).text();
    EXPECT_TRUE(shot->at(170, 10).near(c)) << shot->at(170, 10).text();
    // The module goes: its textures with it, before the next screen's are made.
    screen->removeFromParent(true);
    atlas->dispose();
    fx.renderer().renderFrame(fx.stage());
  }
}

}  // namespace

namespace {

// A big picture drawn big: the software triangles' texture arithmetic must neither overflow nor
// step past the picture's last row and column (it read outside a 2048 x 2048 page before).
TEST(SoftwareRenderer, AWholeScreenQuadOfABigPictureShowsThePicturesOwnPixels) {
  RenderFixture fx(640, 960, true);
  ASSERT_TRUE(fx.ok());
  ASSERT_EQ(fx.renderer().driverName(), "software");
  // Quarters of distinct colours, so that a coordinate gone wrong shows as the wrong quarter.
  auto page = testsupport::patternTexture(2048, 2048, [](int x, int y) {
    return 0xFF000000u | (x < 1024 ? (y < 1024 ? 0xFF0000u : 0x00FF00u) : (y < 1024 ? 0x0000FFu : 0xFFFF00u));
  });
  struct Case {
    const char* what;
    Rectangle region;
    std::uint32_t topLeft, bottomRight;
  };
  const Case cases[] = {
      {"the whole page", {0, 0, 2048, 2048}, 0xFF0000, 0xFFFF00},
      {"its far corner", {1024, 1024, 1024, 1024}, 0xFFFF00, 0xFFFF00},
      {"its lower half", {0, 1024, 2048, 1024}, 0x00FF00, 0xFFFF00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto img = std::make_shared<Image>(Texture::fromTexture(page, c.region));
    img->setScaleX(640.0 / c.region.width);
    img->setScaleY(960.0 / c.region.height);
    fx.stage().addChild(img);
    auto shot = fx.snap();
    EXPECT_TRUE(shot->at(4, 4).near(c.topLeft)) << shot->at(4, 4).text();
    EXPECT_TRUE(shot->at(635, 955).near(c.bottomRight)) << shot->at(635, 955).text();
    img->removeFromParent(true);
  }
}

}  // namespace
