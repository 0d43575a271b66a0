// Two minutes of an idle home screen with the HUD on the virtual clock, drawn as the loop draws it
// (the kept frame, parts redrawn over it, no whole frame a second to hide a miss): the stamina
// countdown changes on screen every time its text does, and the kept frame is what a whole
// redraw of the same state gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "HomeScreenFixture.h"
#include "modules/bottommenu/BottomUI.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/Fonts.h"
#include "platform/text/Pixels.h"
#include "support/data/BusRecorder.h"

using hometest::role;
using platform::Value;

namespace {

// The HUD's digits font with a pattern of its own per glyph (the bench's font draws every glyph
// as the same block, so one second's text would look like the next).
std::shared_ptr<platform::text::BitmapFont> distinctDigits(const std::string& name) {
  const std::string chars = "+-/0123456789:%VIP";
  const int gw = 12, gh = 16;
  platform::text::Pixels page(static_cast<int>(chars.size()) * gw, gh);
  std::string xml =
      "<?xml version=\"1.0\"?><font><info face=\"" + name +
      "\" size=\"16\"/><common lineHeight=\"18\" base=\"15\" scaleW=\"" + std::to_string(page.width()) +
      "\" scaleH=\"16\" pages=\"1\"/><pages><page id=\"0\" file=\"p.png\"/></pages><chars count=\"" +
      std::to_string(chars.size()) + "\">";
  for (int i = 0; i < int(chars.size()); ++i) {
    for (int y = 1; y < gh - 1; ++y)
      for (int x = 1; x < gw - 1; ++x)
        if ((x * 7 + y * 3 + i * 5) % (i % 4 + 2) == 0) page.set(i * gw + x, y, {255, 255, 255, 255});
    xml += "<char id=\"" + std::to_string(int(chars[i])) + "\" x=\"" + std::to_string(i * gw) +
           "\" y=\"0\" width=\"" + std::to_string(gw) + "\" height=\"" + std::to_string(gh) +
           "\" xoffset=\"0\" yoffset=\"1\" xadvance=\"" + std::to_string(gw) + "\" page=\"0\"/>";
  }
  xml += "</chars></font>";
  std::vector<platform::text::Pixels> pages;
  pages.push_back(std::move(page));
  return platform::text::BitmapFont::parse(xml, std::move(pages));
}

// Offscreen, and in a window where a display exists (run under xvfb-run for it).
class HomeKeptFrame : public hometest::HomeScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool withServer() const override { return true; }  // the countdown's seconds come from the stand-in
  platform::StagePtr createStage() override {
    if (!GetParam()) return HomeScreenTest::createStage();
    render = std::make_unique<testsupport::RenderFixture>(testsupport::RenderFixture::InAWindow{});
    return render->ok() ? render->stagePtr() : std::make_shared<platform::Stage>();
  }
  void SetUp() override {
    if (GetParam() && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    HomeScreenTest::SetUp();
    auto& fonts = platform::text::Fonts::instance();
    kept_ = fonts.bitmapFont("outline");
    auto font = distinctDigits("outline");
    ASSERT_TRUE(font);
    fonts.registerBitmapFont("outline", font);
  }
  void TearDown() override {
    if (GetParam() && !std::getenv("DISPLAY")) return;
    HomeScreenTest::TearDown();
    if (kept_) platform::text::Fonts::instance().registerBitmapFont("outline", kept_);
  }
  std::shared_ptr<const platform::text::BitmapFont> kept_;

  // The kept frame's pixels inside box (design space = output here).
  std::vector<std::uint32_t> keptPixels(const platform::Rectangle& box) {
    std::vector<std::uint32_t> out;
    SDL_Surface* s = render->renderer().readKeptFrame();
    if (!s) return out;
    const int l = std::max(0, int(box.x)), t = std::max(0, int(box.y));
    const int r = std::min(s->w, int(box.right() + 1)), b = std::min(s->h, int(box.bottom() + 1));
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        out.push_back(static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x]);
    SDL_FreeSurface(s);
    return out;
  }

  // Channels of the kept frame that differ from a whole redraw.
  int differencesFromWhole() {
    SDL_Surface* kept = render->renderer().readKeptFrame();
    render->renderer().renderFrame(*stage);
    SDL_Surface* whole = render->renderer().readPixels();
    int n = -1;
    if (kept && whole && kept->w == whole->w && kept->h == whole->h) {
      n = 0;
      for (int y = 0; y < kept->h; ++y)
        for (int x = 0; x < kept->w; ++x) {
          const auto a = static_cast<const std::uint32_t*>(kept->pixels)[y * kept->pitch / 4 + x];
          const auto c = static_cast<const std::uint32_t*>(whole->pixels)[y * whole->pitch / 4 + x];
          for (int sh = 0; sh < 24; sh += 8) n += ((a >> sh) & 0xFF) != ((c >> sh) & 0xFF);
        }
    }
    if (kept) SDL_FreeSurface(kept);
    if (whole) SDL_FreeSurface(whole);
    return n;
  }
};

}  // namespace

TEST_P(HomeKeptFrame, TwoIdleMinutesShowTheCountdownEverySecond) {
  ASSERT_TRUE(render && render->ok());
  testsupport::BusRecorder rec({"02008"});
  showHud();
  build(role("", "", Value(1)));
  ASSERT_TRUE(pumpUntil([&] { return rec.count("02008") >= 1; })) << "the HUD asks for its countdown";
  auto& renderer = render->renderer();
  renderer.setKeptFrameMaxAgeMs(UINT64_MAX);
  const auto& clock = menu->_bottomUI->timeText;
  ASSERT_TRUE(clock);
  renderer.frame(*stage);
  std::string lastText = clock->text();
  std::vector<std::uint32_t> lastPixels = keptPixels(clock->getBounds(stage.get()));
  int changes = 0;
  for (int second = 1; second <= 120; ++second) {
    for (int f = 0; f < 20; ++f) {
      frame(50);
      renderer.frame(*stage);
    }
    const std::string text = clock->text();
    const auto pixels = keptPixels(clock->getBounds(stage.get()));
    if (text != lastText) {
      ++changes;
      EXPECT_NE(pixels, lastPixels) << "second " << second << ": \"" << lastText << "\" -> \"" << text
                                    << "\" is not on screen";
    }
    lastText = text;
    lastPixels = pixels;
    if (second % 5 == 0) {
      EXPECT_EQ(differencesFromWhole(), 0) << "second " << second;
      renderer.frame(*stage);  // the check drew whole over a kept output: the loop's next frame too
      lastPixels = keptPixels(clock->getBounds(stage.get()));
    }
  }
  EXPECT_GE(changes, 60) << "the countdown ran";
}

INSTANTIATE_TEST_SUITE_P(Routes, HomeKeptFrame, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "InAWindow" : "Offscreen"); });
