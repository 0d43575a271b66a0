/*
 * Renders short strings into pixel buffers and checks them by counting pixels of a colour or above
 * an opacity threshold, so the tests need no reference pictures and tolerate small rasterising
 * differences. The fixture registers the game face before each test. The first four tests go
 * through renderText and its layout, and the last two query the shared Fonts instance directly.
 */
#include <gtest/gtest.h>

#include "platform/text/Fonts.h"
#include "platform/text/TextRenderer.h"
#include "support/text/TextFixtures.h"

using namespace platform::text;
using testsupport::countColour;

class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::registerGameFace(); }
};

TEST_F(TextRendererTest, HtmlColourReachesThePixels) {
  TextFormat f;
  f.size = 24;
  f.color = 0x000000;
  auto runs = parseHtml("ab<font color='#ff0000'>红色</font>", f);
  RenderedText r = renderText(runs, f, TextBox::both());
  // The red run is the second segment of the line. Its x is relative to the text, so textX is
  // added to get the picture column that splits the black half from the red one.
  int redStart = r.layout.lines[0].segments[1].x + r.textX;
  EXPECT_GT(countColour(r.pixels, redStart, 0, r.width - redStart, r.height, 0xFF0000), 20);
  EXPECT_EQ(countColour(r.pixels, 0, 0, redStart, r.height, 0xFF0000), 0);
  EXPECT_GT(countColour(r.pixels, 0, 0, redStart, r.height, 0x000000), 10);
}

TEST_F(TextRendererTest, AlignmentMovesTheInk) {
  TextFormat f;
  f.size = 20;
  f.color = 0xFFFFFF;
  // Scans columns from the left and returns the first one holding pixels at the opacity threshold
  // of 128, so faint edge pixels do not count as ink.
  auto inkLeft = [&](HAlign a) {
    f.hAlign = a;
    RenderedText r = renderText({{"江湖", f}}, f, TextBox::fixed(200, 30));
    for (int x = 0; x < r.width; ++x)
      if (r.pixels.countOpaque(x, 0, 1, r.height, 128)) return x;
    return -1;
  };
  int left = inkLeft(HAlign::Left), centre = inkLeft(HAlign::Center), right = inkLeft(HAlign::Right);
  EXPECT_LT(left, 10);
  // Two glyphs of size 20 take about 40 pixels, so in a box of 200 they start near 80 when centred
  // and near 160 when right-aligned.
  EXPECT_GT(centre, 60);
  EXPECT_LT(centre, 100);
  EXPECT_GT(right, 140);
}

TEST_F(TextRendererTest, UnderlineDrawsARuleBelowTheText) {
  TextFormat f;
  f.size = 20;
  f.color = 0x0000FF;
  f.underline = true;
  RenderedText under = renderText({{"ab", f}}, f, TextBox::both());
  // The baseline lies at textY plus the ascent, and the rule is looked for two rows below it. A
  // gap anywhere in the rule would make the count smaller than the layout width.
  int y = under.textY + under.layout.lines[0].ascent + 2;
  EXPECT_EQ(under.pixels.countOpaque(under.textX, y, under.layout.width, 1, 200), under.layout.width);
}

TEST_F(TextRendererTest, GlowDarkensAroundWhiteText) {
  TextFormat f;
  f.size = 26;
  f.color = 0xFFFFFF;
  TextBox box = TextBox::fixed(60, 30);
  RenderedText bare = renderText({{"田", f}}, f, box);
  box.glow = GlowStyle{};
  RenderedText glow = renderText({{"田", f}}, f, box);
  EXPECT_GT(glow.pixels.countOpaque(0, 0, 60, 30, 40), bare.pixels.countOpaque(0, 0, 60, 30, 40));
  EXPECT_GT(countColour(glow.pixels, 0, 0, 60, 30, 0x000000), 0);
  EXPECT_GT(countColour(glow.pixels, 0, 0, 60, 30, 0xFFFFFF), 0);  // the text stays above its glow
}

TEST_F(TextRendererTest, GameFaceProvidesTheGameTexts) {
  auto& fonts = Fonts::instance();
  EXPECT_TRUE(fonts.missingGlyphs(kGameFace, "请输入账号 确 定 元宝不足，是否前往充值？『』级+12/3:5").empty());
  EXPECT_EQ(fonts.missingGlyphs(kGameFace, "\U000F0001"), std::vector<char32_t>{0xF0001});
}

TEST_F(TextRendererTest, UnknownFaceFallsBackAndBrokenFilesAreRefused) {
  auto& fonts = Fonts::instance();
  EXPECT_EQ(fonts.face("Verdana", 12), fonts.face(kGameFace, 12));
  EXPECT_FALSE(fonts.registerFile("broken", "/nonexistent/font.ttf"));
  // This file can be opened but holds no font, so it tests a different failure from the
  // nonexistent path above.
  std::string junk = testsupport::outputDir() + "junk.ttf";
  FILE* f = std::fopen(junk.c_str(), "wb");
  std::fputs("not a font", f);
  std::fclose(f);
  EXPECT_FALSE(fonts.registerFile(kGameFace, junk));
  EXPECT_TRUE(fonts.has(kGameFace));  // the earlier registration stays
  EXPECT_NE(fonts.face(kGameFace, 12), nullptr);
}
