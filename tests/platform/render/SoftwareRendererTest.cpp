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
