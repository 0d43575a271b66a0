/*
 * Parses bitmap font descriptions, draws text with them and checks metrics, tint and refusals.
 * Fonts made by the fixture are registered by name in the shared Fonts instance, and a TextFormat
 * selects one by that name, so the tests use different names. Parsing and loading are also called
 * directly, without registration.
 */
#include <gtest/gtest.h>

#include "platform/text/Fonts.h"
#include "platform/text/TextRenderer.h"
#include "platform/util/Trace.h"
#include "support/text/TextFixtures.h"

using namespace platform::text;
using testsupport::countColour;

TEST(BitmapFont, RendersTintedAtItsSize) {
  auto font = testsupport::makeBitmapFont("outline_t");
  ASSERT_TRUE(font);
  TextFormat f;
  f.font = "outline_t";
  f.size = 28;  // twice the native size
  f.color = 0x00FF00;
  RenderedText r = renderText({{"+12", f}}, f, TextBox::both());
  // Twice the native size doubles the metrics: an advance of 10 becomes 20 for each of the three
  // characters, and a line height of 16 becomes 32.
  EXPECT_EQ(r.layout.width, 3 * 20);
  EXPECT_EQ(r.layout.lines[0].height, 32);
  // The white glyphs come out in the tint, with the rim between them transparent.
  EXPECT_GT(countColour(r.pixels, 0, 0, r.width, r.height, 0x00FF00, 10), 3 * 14 * 20);
  EXPECT_EQ(countColour(r.pixels, 0, 0, r.width, r.height, 0xFFFFFF, 10), 0);
  // The left edge of the second character's cell, which belongs to the transparent rim.
  EXPECT_EQ(r.pixels.at(r.textX + 20, r.textY + 10).a, 0);
  EXPECT_TRUE(Fonts::instance().isBitmapFont("outline_t"));
  EXPECT_EQ(Fonts::instance().missingGlyphs("outline_t", "+12级"), std::vector<char32_t>{U'级'});
}

// A character the font lacks is left out of the drawing and traced once, naming it.
TEST(BitmapFont, ACharacterWithoutAGlyphIsTracedOnce) {
  auto font = testsupport::makeBitmapFont("outline_miss");
  ASSERT_TRUE(font);
  std::vector<std::string> traced;
  const bool was = platform::Trace::enabled();
  platform::Trace::setEnabled(true);
  // The sink refers to the local vector, so the old one is put back before the first check that
  // could leave the test early.
  auto old = platform::Trace::setSink([&](std::string_view ch, std::string_view m) {
    if (ch == "text") traced.emplace_back(m);
  });
  TextFormat f;
  f.font = "outline_miss";
  f.size = 14;
  // The missing character occurs three times over two of the calls, so a single trace shows that
  // the record outlasts one drawing.
  for (const char* text : {"攻+12", "攻+3 攻", "+45"}) renderText({{text, f}}, f, TextBox::both());
  platform::Trace::setSink(old);
  platform::Trace::setEnabled(was);
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_NE(traced[0].find("'攻'"), std::string::npos) << traced[0];
  EXPECT_NE(traced[0].find("outline_miss"), std::string::npos) << traced[0];
}

TEST(BitmapFont, MalformedDescriptionsAreRefused) {
  // The only page is 10 by 10. A glyph at x 5 with width 10 would end at 15, past its edge, and
  // page 3 does not exist. Each description must give a null font.
  std::vector<Pixels> one;
  one.emplace_back(10, 10);
  const char* bad[] = {
      "<font><info size='0'/><common lineHeight='10'/></font>",
      "not xml <<",
      "<other/>",
      "<font><info size='10'/><common lineHeight='12' base='10'/><chars>"
      "<char id='49' x='5' y='0' width='10' height='10' page='0'/></chars></font>",  // off the page
      "<font><info size='10'/><common lineHeight='12' base='10'/><chars>"
      "<char id='49' x='0' y='0' width='5' height='5' page='3'/></chars></font>",  // no such page
      "<font><info size='10'/><common lineHeight='12' base='10'/><chars>"
      "<char id='49' x='2147483647' y='0' width='2147483647' height='1' page='0'/></chars></font>",  // wraps
      "<font><info size='10'/><common lineHeight='12' base='10'/><chars>"
      "<char id='49' x='0' y='0' width='5' height='5' xadvance='99999999' page='0'/></chars></font>",
      "<font><info size='99999'/><common lineHeight='12' base='10'/></font>",
  };
  for (const char* x : bad) EXPECT_EQ(BitmapFont::parse(x, one), nullptr) << x;
}

TEST(BitmapFont, LoadsPagesBesideTheDescription) {
  std::string dir = testsupport::outputDir();
  Pixels page(8, 8);
  page.fillRect(0, 0, 8, 8, {255, 255, 255, 255});
  ASSERT_TRUE(page.savePng(dir + "bmf_page.png"));
  // The page is named under another folder while the image lies beside the description. The
  // kerning pair is listed twice, inside and outside the chars element, and must still count once.
  std::string xml =
      "<font><info face='t' size='8'/><common lineHeight='9' base='8'/><pages>"
      "<page id='0' file='../../elsewhere/bmf_page.png'/></pages><chars>"
      "<char id='55' x='0' y='0' width='8' height='8' xadvance='8' page='0'/>"
      "<kerning first='55' second='55' amount='-2'/></chars>"
      "<kernings><kerning first='55' second='55' amount='-2'/></kernings></font>";
  FILE* f = std::fopen((dir + "bmf.fnt").c_str(), "wb");
  std::fputs(xml.c_str(), f);
  std::fclose(f);
  auto font = BitmapFont::loadFile(dir + "bmf.fnt");
  ASSERT_TRUE(font);  // the page name is taken without its folders
  EXPECT_EQ(font->kerning(U'7', U'7'), -2);
  BitmapFace face(font, 8);
  // Two advances of 8 less the kerning of 2 give 14.
  EXPECT_EQ(face.measure("77"), 14);
}
