// A changed frame redraws only the part of the output that changed, over the frame kept from
// before, and the result is the frame a whole redraw gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/render/FrameDamage.h"
#include "support/display/RenderFixture.h"

using platform::Painter;
using platform::Rectangle;

namespace {

Painter::Item item(std::uint64_t hash, Rectangle box) { return {hash, box}; }

TEST(FrameDamage, CoversWhatChangedInBothFramesAndNothingElse) {
  const std::vector<Painter::Item> before = {item(1, {0, 0, 640, 960}), item(2, {10, 10, 20, 20}),
                                             item(3, {100, 100, 50, 50})};
  struct Case {
    const char* what;
    std::vector<Painter::Item> after;
    Rectangle want;
  } cases[] = {
      {"the same", before, {}},
      {"one moved", {before[0], item(9, {20, 10, 20, 20}), before[2]}, {10, 10, 30, 20}},
      {"one added on top", {before[0], before[1], before[2], item(7, {300, 300, 10, 10})}, {300, 300, 10, 10}},
      {"one added under", {before[0], item(7, {5, 5, 5, 5}), before[1], before[2]}, {5, 5, 5, 5}},
      {"one removed", {before[0], before[2]}, {10, 10, 20, 20}},
      {"a change clipped away", {before[0], item(9, {50, 50, 0, 0}), before[2]}, {10, 10, 20, 20}},
      {"all gone", {}, {0, 0, 640, 960}},
  };
  for (const auto& c : cases) {
    const Rectangle got = platform::damageBetween(before, c.after);
    EXPECT_EQ(got, c.want) << c.what << ": " << got.x << "," << got.y << " " << got.width << "x" << got.height;
  }
}

TEST(FrameDamage, RoundsOutToWholePixelsInsideTheOutput) {
  EXPECT_EQ(platform::wholePixels({10.5, 20.2, 5.1, 5.0}, 640, 960), (Rectangle{9, 19, 8, 8}));
  EXPECT_EQ(platform::wholePixels({630, -5, 40, 10}, 640, 960), (Rectangle{629, 0, 11, 6}));
  EXPECT_TRUE(platform::wholePixels({}, 640, 960).isEmpty());
  EXPECT_TRUE(platform::wholePixels({700, 10, 5, 5}, 640, 960).isEmpty());
}

// Both routes, the frame kept on the output itself (where it keeps its pixels) and in a texture,
// offscreen and in a window (when there is a display: run under xvfb-run for it).
struct Route {
  bool texture;
  bool window;
};

class PartialFrames : public ::testing::TestWithParam<Route> {
 protected:
  void SetUp() override {
    if (GetParam().window) {
      if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
      platform::Renderer::Options o;
      o.mode = platform::Renderer::Mode::Window;
      window_ = platform::Renderer::create(o);
      ASSERT_TRUE(window_);
      windowStage_ = std::make_shared<platform::Stage>();
    } else {
      render_ = std::make_unique<testsupport::RenderFixture>();
      ASSERT_TRUE(render_->ok());
    }
    renderer().keepFrameInTexture(GetParam().texture);
    // A loaded machine may take over a second between two frames: that must not make them whole.
    renderer().setKeptFrameMaxAgeMs(UINT64_MAX);
    auto bg = testsupport::patternTexture(64, 64, [](int x, int y) {
      return 0xFF000000u | (std::uint32_t(x * 4) << 16) | (std::uint32_t(y * 4) << 8) | 0x40u;
    });
    back = std::make_shared<platform::Image>(bg);
    back->setScale(10);
    stage().addChild(back);
    glass = std::make_shared<platform::Quad>(200, 120, 0xFFFFFF);
    glass->setAlpha(0.5);
    glass->setPosition(100, 300);
    stage().addChild(glass);
    button = std::make_shared<platform::Quad>(120, 60, 0xCC3333);
    button->setPivotX(60);
    button->setPivotY(30);
    button->setPosition(200, 340);
    stage().addChild(button);
    list = std::make_shared<platform::Sprite>();
    list->setClipRect(Rectangle{0, 0, 200, 100});
    list->setPosition(380, 600);
    row = std::make_shared<platform::Quad>(200, 60, 0x33AA55);
    row->setAlpha(0.7);
    list->addChild(row);
    stage().addChild(list);
    renderer().frame(stage());
  }

  // The kept frame against the same stage redrawn whole: channels that differ by more than 1.
  int differences() {
    SDL_Surface* kept = renderer().readKeptFrame();
    renderer().renderFrame(stage());
    SDL_Surface* whole = renderer().readPixels();
    int n = -1;
    if (kept && whole && kept->w == whole->w && kept->h == whole->h) {
      n = 0;
      for (int y = 0; y < kept->h; ++y)
        for (int x = 0; x < kept->w; ++x) {
          const auto a = static_cast<const std::uint32_t*>(kept->pixels)[y * kept->pitch / 4 + x];
          const auto b = static_cast<const std::uint32_t*>(whole->pixels)[y * whole->pitch / 4 + x];
          for (int sh = 0; sh < 24; sh += 8) n += std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)) > 1;
        }
    }
    if (kept) SDL_FreeSurface(kept);
    if (whole) SDL_FreeSurface(whole);
    return n;
  }

  void TearDown() override {
    windowStage_.reset();
    window_.reset();
  }
  platform::Renderer& renderer() { return window_ ? *window_ : render_->renderer(); }
  platform::Stage& stage() { return window_ ? *windowStage_ : render_->stage(); }

  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<platform::Renderer> window_;
  platform::StagePtr windowStage_;
  std::shared_ptr<platform::Image> back;
  std::shared_ptr<platform::Quad> glass, button, row;
  std::shared_ptr<platform::Sprite> list;
};

}  // namespace

TEST_P(PartialFrames, EveryChangeDrawnInPartGivesTheWholeFrame) {
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"pulsed larger", [&] { button->setScale(1.1); }},
      {"pulsed back", [&] { button->setScale(1.0); }},
      {"under a glass, recoloured", [&] { button->setColor(0x3333CC); }},
      {"the glass moved", [&] { glass->setX(130); }},
      {"rotated", [&] { button->setRotation(0.4); }},
      {"a row scrolled in its clip", [&] { row->setY(70); }},
      {"the clip moved", [&] { list->setY(560); }},
      {"hidden", [&] { button->setVisible(false); }},
      {"added", [&] { stage().addChildAt(std::make_shared<platform::Quad>(50, 50, 0x222222), 1); }},
      {"removed", [&] { glass->removeFromParent(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    const auto before = renderer().framesDrawn();
    renderer().frame(stage());
    ASSERT_EQ(renderer().framesDrawn(), before + 1) << what;
    EXPECT_LT(renderer().lastDamagedArea(), 640.0 * 960 / 4) << what << ": only a part is redrawn";
    EXPECT_EQ(differences(), 0) << what;
    // The whole drawing of the check replaced a kept output: a frame draws it whole again.
    renderer().frame(stage());
  }
}

TEST_P(PartialFrames, APulsingButtonRedrawsLittleMoreThanItself) {
  for (int i = 1; i <= 10; ++i) {
    button->setScale(1 + i * 0.01);
    renderer().frame(stage());
    EXPECT_LE(renderer().lastDamagedArea(), (132 + 4) * (66 + 4) + 0.5) << i;
  }
  EXPECT_EQ(differences(), 0);
}

TEST_P(PartialFrames, ANewOutputSizeOrRedrawAllDrawsTheWholeFrame) {
  button->setScale(1.05);
  renderer().redrawAll();
  renderer().frame(stage());
  EXPECT_DOUBLE_EQ(renderer().lastDamagedArea(), 640.0 * 960);
  renderer().setClearColor(0x102030);
  button->setScale(1.0);
  renderer().frame(stage());
  EXPECT_DOUBLE_EQ(renderer().lastDamagedArea(), 640.0 * 960) << "the bars' colour is everywhere";
  EXPECT_EQ(differences(), 0);
}

TEST_P(PartialFrames, AWholeDrawingBetweenFramesIsNotLeftOnTheOutput) {
  // A picture of a passing state, then the stage as the last frame drew it.
  button->setColor(0x00FF00);
  renderer().renderFrame(stage());
  button->setColor(0xCC3333);
  renderer().frame(stage());
  EXPECT_EQ(differences(), 0);
}

INSTANTIATE_TEST_SUITE_P(KeptFrame, PartialFrames,
                         ::testing::Values(Route{false, false}, Route{true, false}, Route{false, true},
                                           Route{true, true}),
                         [](const auto& info) {
                           return std::string(info.param.texture ? "InATexture" : "OnTheOutput") +
                                  (info.param.window ? "OfAWindow" : "Offscreen");
                         });
