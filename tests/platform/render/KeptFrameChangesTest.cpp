// No change of the stage is missed by the kept frame: after every kind of change that alters
// pixels, the frame drawn in part over the kept one equals a whole redraw of the same state.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/texture/RenderTexture.h"
#include "platform/texture/TextureSource.h"
#include "support/display/KeptFrameRoute.h"

using testsupport::KeptRoute;

namespace {

// A surface of w x h in a pattern of the seed.
SDL_Surface* pattern(int w, int h, std::uint32_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Red varies with x, green with y, and the seed shifts all three channels: seed 1 gives
  // 0xFF255B35 at the top left. Different seeds thus differ across the picture, and a stale
  // texture cannot pass for the new one. The pitch is in bytes, so it is divided by four to step
  // in pixels.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
          0xFF000000u | ((seed * 37 + std::uint32_t(x) * 3) & 0xFF) << 16 |
          ((seed * 91 + std::uint32_t(y) * 5) & 0xFF) << 8 | (seed * 53 & 0xFF);
  return s;
}

platform::TexturePtr patternTexture(int w, int h, std::uint32_t seed) {
  return platform::Texture::fromSurface(pattern(w, h, seed));
}

// The scene holds an object for each kind of change: a text, a picture, a clip, a tweened quad, a
// container and a render texture. SetUp draws it once, so the first change already meets a kept
// frame.
class KeptFrameChanges : public ::testing::TestWithParam<KeptRoute> {
 protected:
  void SetUp() override {
    route = std::make_unique<testsupport::KeptFrameRoute>(GetParam());
    if (route->skipped()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(route->ok());
    auto back = std::make_shared<platform::Image>(patternTexture(64, 64, 1));
    back->setScale(10);
    stage().addChild(back);
    // A countdown: each second's text has the same size as the last.
    clock = std::make_shared<platform::TextField>(160, 40, "00:59:58");
    clock->setPosition(400, 40);
    stage().addChild(clock);
    picture = std::make_shared<platform::Image>(patternTexture(64, 64, 2));
    picture->setPosition(60, 200);
    stage().addChild(picture);
    // Ten frames a second make each last 0.1 s, so a step of 0.11 s reaches the second picture and
    // another, at 0.22 s, the third.
    clip = std::make_shared<platform::MovieClip>(
        std::vector<platform::TexturePtr>{patternTexture(48, 48, 3), patternTexture(48, 48, 4),
                                          patternTexture(48, 48, 5)},
        10);
    clip->setPosition(300, 200);
    stage().addChild(clip);
    mover = std::make_shared<platform::Quad>(60, 40, 0xCC3333);
    mover->setPosition(100, 500);
    stage().addChild(mover);
    // No juggler holds the tween; it moves only when a test advances it by hand.
    tween = platform::Tween::create(1.0);
    tween->animate(mover, &platform::DisplayObject::x, &platform::DisplayObject::setX, 300.0);
    panel = std::make_shared<platform::Sprite>();
    panel->setPosition(380, 600);
    panel->addChild(std::make_shared<platform::Quad>(200, 100, 0x224466));
    stage().addChild(panel);
    canvas = platform::RenderTexture::create(80, 80);
    ASSERT_TRUE(canvas);
    auto canvasImage = std::make_shared<platform::Image>(canvas);
    canvasImage->setPosition(60, 700);
    stage().addChild(canvasImage);
    renderer().frame(stage());
  }
  // After a skip the pointers are null and resetting them is harmless. The route, which gives the
  // renderer and stage, is released last.
  void TearDown() override {
    clock.reset();
    picture.reset();
    clip.reset();
    mover.reset();
    panel.reset();
    canvas.reset();
    route.reset();
  }
  platform::Renderer& renderer() { return route->renderer(); }
  platform::Stage& stage() { return route->stage(); }

  std::unique_ptr<testsupport::KeptFrameRoute> route;
  std::shared_ptr<platform::TextField> clock;
  std::shared_ptr<platform::Image> picture;
  std::shared_ptr<platform::MovieClip> clip;
  std::shared_ptr<platform::Quad> mover;
  std::shared_ptr<platform::Tween> tween;
  std::shared_ptr<platform::Sprite> panel;
  platform::RenderTexturePtr canvas;
};

}  // namespace

TEST_P(KeptFrameChanges, EveryKindOfChangeGivesTheFrameOfAWholeRedraw) {
  // Declared outside the list because one change creates the quad and a later one removes it; both
  // lambdas hold it by reference.
  std::shared_ptr<platform::Quad> added;
  struct Change {
    const char* what;
    std::function<void()> make;
    bool inPart;  // drawn as a part of the output, not whole
  };
  // The list runs in order on one stage, and some entries need an earlier one: the clock is hidden
  // before it is shown, and the added child must exist before it is removed. Replacing pixels in
  // place leaves the image with the same texture object, so the change has to be noticed from the
  // source's content.
  const Change changes[] = {
      {"a text's content", [&] { clock->setText("00:59:57"); }, true},
      {"a text's content again", [&] { clock->setText("00:59:56"); }, true},
      {"a texture's pixels replaced in place",
       [&] { ASSERT_TRUE(picture->texture()->source()->replacePixels(pattern(64, 64, 6))); }, true},
      {"a texture freed and another made", [&] { picture->setTexture(patternTexture(64, 64, 7)); }, true},
      {"a clip's frame", [&] { clip->advanceTime(0.11); }, true},
      {"a clip's next frame", [&] { clip->advanceTime(0.11); }, true},
      {"a tween's step", [&] { tween->advanceTime(0.1); }, true},
      {"a child added under an unchanged parent",
       [&] {
         added = std::make_shared<platform::Quad>(40, 40, 0xEEEE22);
         added->setPosition(20, 20);
         panel->addChild(added);
       },
       true},
      {"that child removed", [&] { added->removeFromParent(); }, true},
      {"alpha", [&] { picture->setAlpha(0.4); }, true},
      {"hidden", [&] { clock->setVisible(false); }, true},
      {"shown", [&] { clock->setVisible(true); }, true},
      {"a render texture drawn into",
       [&] { canvas->draw(*std::make_shared<platform::Quad>(30, 30, 0x55FF55)); }, false},
  };
  for (const auto& c : changes) {
    c.make();
    // Read after the change and before the frame, so only a drawing made by frame() itself is
    // counted.
    const auto drawn = renderer().framesDrawn();
    renderer().frame(stage());
    EXPECT_EQ(renderer().framesDrawn(), drawn + 1) << c.what << ": the change was not drawn";
    // The render texture's entry sets no bound on the area; it must still be drawn and match a
    // whole redraw.
    if (c.inPart) {
      EXPECT_LT(renderer().lastDamagedArea(), 640.0 * 960 / 4) << c.what << ": only a part is redrawn";
    }
    EXPECT_EQ(route->differences(), 0) << c.what;
    // The check's whole drawing replaced a kept output: a frame draws it whole again.
    renderer().frame(stage());
  }
}

// Every change is run on all four combinations of the route's flags.
INSTANTIATE_TEST_SUITE_P(KeptFrame, KeptFrameChanges,
                         ::testing::Values(KeptRoute{false, false}, KeptRoute{true, false},
                                           KeptRoute{false, true}, KeptRoute{true, true}),
                         [](const auto& info) { return info.param.name(); });
