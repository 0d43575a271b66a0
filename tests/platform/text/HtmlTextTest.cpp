/*
 * Feeds markup to parseHtml and checks the styled runs that come back: their joined text, and the
 * format each run carries. A base format supplies whatever the tags do not set. Broken markup has
 * to yield text as well, so no case expects an error.
 */
#include <gtest/gtest.h>

#include "platform/text/HtmlText.h"

using namespace platform::text;

namespace {

std::string joined(const std::vector<StyledRun>& runs) {
  std::string s;
  for (auto& r : runs) s += r.text;
  return s;
}

}  // namespace

// Numeric references work in decimal and hex: 65 is A and 4E00 is 一. 1114112 is 0x110000, one past
// the last Unicode code point, so it stays as written, as does 0.
TEST(HtmlText, ShownTextOfMarkup) {
  struct Case {
    const char* markup;
    const char* shown;
  } cases[] = {
      {"每天<font color=\"#FF001E\">20:00</font>开放", "每天20:00开放"},
      {"a<br>b<br/>c<BR />d", "a\nb\nc\nd"},
      {"&lt;b&gt; &amp; &quot;x&quot; &#65;&#x4E00;", "<b> & \"x\" A一"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},  // a bracket that opens no tag is text
      {"<unknown>kept</unknown>", "kept"},
      {"a &bogus; b", "a &bogus; b"},
      {"<font color='#ff0000'>open", "open"},  // never closed
      {"x</b></font>y", "xy"},                  // stray closers
      {"tail <", "tail <"},
      {"&#0; &#1114112;", "&#0; &#1114112;"},  // out-of-range references stay literal
  };
  TextFormat base;
  for (auto& c : cases) EXPECT_EQ(joined(parseHtml(c.markup, base)), c.shown) << c.markup;
}

TEST(HtmlText, FontTagsStyleTheirContentOnly) {
  TextFormat base;
  base.color = 0x111111;
  base.size = 20;
  // Five runs: a, B, C, d and e. The bold tag inside the font tag keeps its colour and size,
  // closing the font tag brings back the base, and '+4' is relative, so 20 becomes 24.
  auto runs = parseHtml("a<font color='#830c0c' size='30'>B<b>C</b></font>d<font size='+4'>e</font>", base);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].format.color, 0x111111u);
  EXPECT_EQ(runs[1].text, "B");
  EXPECT_EQ(runs[1].format.color, 0x830c0cu);
  EXPECT_EQ(runs[1].format.size, 30);
  EXPECT_FALSE(runs[1].format.bold);
  EXPECT_TRUE(runs[2].format.bold);
  EXPECT_EQ(runs[2].format.color, 0x830c0cu);
  EXPECT_EQ(runs[3].text, "d");
  EXPECT_EQ(runs[3].format.color, 0x111111u);
  EXPECT_EQ(runs[3].format.size, 20);
  EXPECT_EQ(runs[4].format.size, 24);
}

TEST(HtmlText, BadColourKeepsTheOuterColour) {
  TextFormat base;
  base.color = 0x123456;
  // A colour name, five digits instead of six, and no value at all.
  for (const char* m : {"<font color='red'>x</font>", "<font color='#12345'>x</font>", "<font color=>x</font>"})
    EXPECT_EQ(parseHtml(m, base).at(0).format.color, 0x123456u) << m;
}

TEST(HtmlText, EscapedPlayerTextIsNeverMarkup) {
  std::string player = "<b>boss</b> & <font color='#ff0000'>x";
  std::string markup = "<font color='#00ff00'>" + escapeHtml(player) + "</font>";
  auto runs = parseHtml(markup, TextFormat{});
  // A single run with the text unchanged shows that the escaped tags came back as characters and
  // did not split or restyle it.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, player);
  EXPECT_FALSE(runs[0].format.bold);
  EXPECT_EQ(runs[0].format.color, 0x00ff00u);
}

TEST(HtmlText, DeepNestingDoesNotGrowWithoutBound) {
  std::string m;
  for (int i = 0; i < 10000; ++i) m += "<b>";
  m += "x";
  auto runs = parseHtml(m, TextFormat{});
  // Ten thousand tags that are never closed must still leave one run for the one character.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].format.bold);
}

TEST(HtmlText, ManyOpenBracketsStayText) {
  // Long rows of brackets with no closer, with one at the very end, and with a real tag behind
  // them. Only the start of the first run is checked.
  for (std::string m : {std::string(200000, '<'), std::string(200000, '<') + ">", std::string(100000, '<') + "<b>x"}) {
    auto runs = parseHtml(m, TextFormat{});
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].text.substr(0, 5), "<<<<<");
  }
}
