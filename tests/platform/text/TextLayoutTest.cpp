/*
 * Checks line breaking, box sizes and placement, mostly by numbers and not by pixels. Styled runs
 * go through layoutText, which gives lines of segments; measureText adds the box and the text's
 * position in it, and renderText also supplies the pixels. The game face is registered before each
 * test, because the layout measures real glyphs.
 */
#include <gtest/gtest.h>

#include "platform/text/Fonts.h"
#include "platform/text/TextRenderer.h"
#include "support/text/TextFixtures.h"

using namespace platform::text;

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::registerGameFace(); }
  TextFormat fmt(int size = 20) {
    TextFormat f;
    f.size = size;
    return f;
  }
  std::vector<StyledRun> plain(const std::string& s, int size = 20) { return {{s, fmt(size)}}; }
};

TEST_F(TextLayoutTest, WrapsLatinAtBlanksAndCjkAnywhere) {
  Layout latin = layoutText(plain("alpha beta gamma delta"), fmt(), true, 80);
  ASSERT_GE(latin.lines.size(), 2u);
  for (auto& l : latin.lines) {
    EXPECT_LE(l.width, 80);
    // No word is cut when words fit.
    EXPECT_EQ(l.segments.at(0).text.find(' '), std::string::npos) << l.segments[0].text;
  }
  // Ten characters without a blank: a break may fall between any two of them, so the text wraps
  // although it has no words to split at.
  Layout cjk = layoutText(plain("江湖风云再起天下英雄"), fmt(), true, 65);
  EXPECT_GE(cjk.lines.size(), 3u);
  for (auto& l : cjk.lines) EXPECT_LE(l.width, 65);
}

TEST_F(TextLayoutTest, NoWrapKeepsOneLineAndBreaksOnlyAtNewlines) {
  // The width of 40 has no effect when wrapping is off.
  Layout l = layoutText(plain("alpha beta gamma delta"), fmt(), false, 40);
  EXPECT_EQ(l.lines.size(), 1u);
  Layout hard = layoutText(plain("a\nb\n\nc"), fmt(), false, 0);
  ASSERT_EQ(hard.lines.size(), 4u);
  // Index 2 is the empty line between the two newlines.
  EXPECT_EQ(hard.lines[2].segments.size(), 0u);
  EXPECT_GT(hard.lines[2].height, 0);  // an empty line keeps its height
  EXPECT_GT(hard.lines[3].y, hard.lines[1].y);
}

TEST_F(TextLayoutTest, OverlongWordIsCutByCharacters) {
  Layout l = layoutText(plain("abcdefghijklmnopqrstuvwxyz"), fmt(), true, 50);
  EXPECT_GE(l.lines.size(), 3u);
  // The word has no blank to break at, so it has to be cut to stay within 50.
  for (auto& line : l.lines) EXPECT_LE(line.width, 50);
}

TEST_F(TextLayoutTest, AutoSizeModes) {
  auto runs = plain("a rather long line of text for the box");
  TextBox both = TextBox::both();
  // Starting sizes too small for the text, which the box has to outgrow.
  both.width = 50;
  both.height = 10;
  RenderedText b = measureText(runs, fmt(), both);
  EXPECT_GT(b.width, 50);  // grows wider than the seed
  EXPECT_EQ(b.layout.lines.size(), 1u);

  TextBox vertical = TextBox::vertical(100);
  vertical.height = 10;
  RenderedText v = measureText(runs, fmt(), vertical);
  EXPECT_EQ(v.width, 100);
  EXPECT_GT(v.layout.lines.size(), 1u);
  // The height comes from the lines plus a gutter above and below; the 10 set before is not kept.
  EXPECT_EQ(v.height, v.layout.height + 2 * kGutter);

  // A fixed box neither wraps nor grows, and the drawn pixels have its size although the text is
  // longer.
  TextBox none = TextBox::fixed(100, 30, false);
  RenderedText n = renderText(runs, fmt(), none);
  EXPECT_EQ(n.width, 100);
  EXPECT_EQ(n.height, 30);
  EXPECT_EQ(n.pixels.width(), 100);
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  Layout l = layoutText(plain(""), fmt(), true, 100);
  EXPECT_TRUE(l.lines.empty());
  RenderedText r = measureText(plain(""), fmt(), TextBox::both());
  // Only the left and right gutters remain.
  EXPECT_EQ(r.width, 2 * kGutter);
}

TEST_F(TextLayoutTest, RunsOfOneLineShareABaseline) {
  std::vector<StyledRun> runs = parseHtml("small<font size='40'>BIG</font>", fmt(16));
  Layout l = layoutText(runs, fmt(16), false, 0);
  ASSERT_EQ(l.lines.size(), 1u);
  ASSERT_EQ(l.lines[0].segments.size(), 2u);
  const auto& s = l.lines[0].segments;
  EXPECT_EQ(s[1].x, s[0].width);
  // The line takes the ascent of its taller face, the one of size 40, and the small text sits on
  // that same baseline.
  EXPECT_EQ(l.lines[0].ascent, s[1].face->ascent());
}

TEST_F(TextLayoutTest, VerticalAlignmentInAFixedBox) {
  auto top = [&](VAlign a) {
    TextFormat f = fmt();
    f.vAlign = a;
    return measureText(plain("江湖", 20), f, TextBox::fixed(100, 100)).textY;
  };
  int lineH = layoutText(plain("江湖"), fmt(), false, 0).height;
  EXPECT_EQ(top(VAlign::Top), kGutter);
  // The space left after the line and both gutters is halved above the text; Bottom puts all of it
  // there.
  EXPECT_EQ(top(VAlign::Center), kGutter + (100 - 2 * kGutter - lineH) / 2);
  EXPECT_EQ(top(VAlign::Bottom), 100 - kGutter - lineH);
}

TEST_F(TextLayoutTest, HugeBoxesAreCutToTheLargestDrawableSize) {
  RenderedText r = renderText(plain("x"), fmt(), TextBox::fixed(1000000, 1000000));
  EXPECT_EQ(r.pixels.width(), kMaxTextSide);
  EXPECT_EQ(r.pixels.height(), kMaxTextSide);
  // A negative size gives no pixels, where a size that is too large is only cut.
  RenderedText neg = renderText(plain("x"), fmt(), TextBox::fixed(-5, -5));
  EXPECT_TRUE(neg.pixels.empty());
}
