// The generated pack's bitmap fonts hold every character the screens write with them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "conf/GameConfig.h"
#include "platform/formats/Utf8.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextRenderer.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

using testsupport::packDir;

// Checks the outline font twice over: first that its description lists the needed characters, then
// that the texts drawn with it leave visible pixels. The first test reads the XML directly, while
// the second goes through the font loader and the text renderer as a screen would. Both are
// skipped when the pack has no outline.xml.
TEST(PackFonts, OutlineFontHasDigitsSignsSeparatorsAndTheLevelMark) {
  const fs::path xml = packDir() / "Resource/font/outline.xml";
  if (!fs::exists(xml)) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(xml.c_str()));
  std::set<unsigned> ids;
  for (pugi::xml_node c : doc.child("font").child("chars").children("char")) {
    ids.insert(c.attribute("id").as_uint());
    EXPECT_GT(c.attribute("width").as_int(), 0) << c.attribute("id").as_uint();
  }
  // A u32string yields whole code points, so 级 is looked up as one id and not as its three UTF-8
  // bytes.
  for (char32_t c : std::u32string(U"0123456789+-%/:级"))
    EXPECT_TRUE(ids.count(static_cast<unsigned>(c))) << "missing U+" << std::hex << static_cast<unsigned>(c);
}

// Every text the screens write in "outline" finds a glyph with ink for each character: a wash
// line names any attribute, with fractions and the best value in brackets.
TEST(PackFonts, OutlineFontDrawsEveryCharacterOfTheTextsWrittenInIt) {
  const fs::path xml = packDir() / "Resource/font/outline.xml";
  if (!fs::exists(xml)) GTEST_SKIP() << "no resource pack at " << packDir();
  auto font = platform::text::BitmapFont::loadFile(xml.string());
  ASSERT_TRUE(font);
  auto& fonts = platform::text::Fonts::instance();
  // Registered under a name of its own and removed at the end, so the shared font registry is left
  // without it for later tests.
  fonts.registerBitmapFont("pack_outline", font);
  std::vector<std::string> texts = {"攻击+12.34%", "攻击+7%(8%)", "领悟:12", "3/5", "12:30", "5级", "-3"};
  // Counting starts at 1, so entry 0 of PRO_TO_ID is left out. Each other name gets a sample value
  // with a fraction and a bracketed one.
  for (std::size_t i = 1; i < conf::GameConfig::PRO_TO_ID.size(); ++i)
    texts.push_back(std::string(conf::GameConfig::PRO_TO_ID[i]) + "+0.5%(1.5%)");
  platform::text::TextFormat f;
  f.font = "pack_outline";
  f.size = 20;
  f.color = 0xFFFFFF;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(fonts.missingGlyphs("pack_outline", text).empty());
    for (const std::string& c : platform::utf8::chars(text)) {
      // Each character is rendered alone. In a whole line, a blank glyph would go unnoticed beside
      // neighbours that do have ink.
      const auto r = platform::text::renderText({{c, f}}, f, platform::text::TextBox::both());
      int ink = 0;
      // Any pixel with alpha above 0 counts as ink, so a glyph that is listed but empty ends at 0
      // and fails.
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) ink += r.pixels.at(x, y).a > 0;
      EXPECT_GT(ink, 0) << "no ink for '" << c << "'";
    }
  }
  fonts.unregister("pack_outline");
}

}  // namespace
