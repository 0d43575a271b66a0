/*
 * Supplies text tests with fonts, an output folder and a pixel counter. Both bitmap font builders
 * lay their characters side by side in one row and describe them in matching BMFont XML. One
 * writes the pair to disk for the code under test to load, the other parses it in memory and
 * registers the result with the shared Fonts instance.
 */
#include "support/text/TextFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/text/Fonts.h"
#include "support/assets/TempAppDir.h"

namespace testsupport {

using platform::text::Fonts;
using platform::text::Pixels;

void writeBitmapFontFiles(const TempAppDir& dir, const std::string& name) {
  const std::string chars = "+-/0123456789:%VIP";
  const int gw = 12, gh = 16;
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\"?><font><info face=\"" << name << "\" size=\"16\"/>"
      << "<common lineHeight=\"18\" base=\"15\" scaleW=\"" << chars.size() * gw << "\" scaleH=\"" << gh
      << "\" pages=\"1\"/><pages><page id=\"0\" file=\"" << name << ".png\"/></pages><chars count=\"" << chars.size()
      << "\">";
  // The glyph's cell follows from its place in chars: '0' is at index 3, so it gets id 48 and x
  // 36. The picture written below must keep the same order and cell width.
  for (std::size_t i = 0; i < chars.size(); ++i)
    xml << "<char id=\"" << static_cast<int>(chars[i]) << "\" x=\"" << i * gw << "\" y=\"0\" width=\"" << gw
        << "\" height=\"" << gh << "\" xoffset=\"0\" yoffset=\"1\" xadvance=\"" << gw << "\" page=\"0\"/>";
  xml << "</chars></font>";
  dir.write("Resource/font/" + name + ".xml", xml.str());
  dir.write("Resource/font/" + name + ".png", makePng(static_cast<int>(chars.size()) * gw, gh, 0xffffffffu));
}

// A bitmap font under the game face's name does not count as the face, so registration still runs
// then. ASSERT_TRUE leaves just this function, so a caller that must stop has to check for a fatal
// failure itself.
void registerGameFace() {
  if (Fonts::instance().has(platform::text::kGameFace) && !Fonts::instance().isBitmapFont(platform::text::kGameFace))
    return;
  ASSERT_TRUE(Fonts::instance().registerGameFace()) << "the game face must be installed";
}

std::shared_ptr<platform::text::BitmapFont> makeBitmapFont(const std::string& name) {
  const std::string chars = "+-/0123456789:";
  const int gw = 10, gh = 14;
  Pixels page(static_cast<int>(chars.size()) * gw, gh);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\"?><font><info face=\"" << name << "\" size=\"14\"/>"
      << "<common lineHeight=\"16\" base=\"13\" scaleW=\"" << page.width() << "\" scaleH=\"" << gh
      << "\" pages=\"1\"/><pages><page id=\"0\" file=\"p.png\"/></pages><chars count=\"" << chars.size() << "\">";
  // The rims leave two clear columns between neighbouring blocks: '0' at index 3 has its cell from
  // x 30 to 39 and its block from 31 to 38.
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Each glyph is a white block with a transparent one-pixel rim.
    page.fillRect(static_cast<int>(i) * gw + 1, 1, gw - 2, gh - 2, {255, 255, 255, 255});
    xml << "<char id=\"" << static_cast<int>(chars[i]) << "\" x=\"" << i * gw << "\" y=\"0\" width=\"" << gw
        << "\" height=\"" << gh << "\" xoffset=\"0\" yoffset=\"1\" xadvance=\"" << gw << "\" page=\"0\"/>";
  }
  xml << "</chars></font>";
  std::vector<Pixels> pages;
  pages.push_back(std::move(page));
  auto font = platform::text::BitmapFont::parse(xml.str(), std::move(pages));
  // When the parse fails nothing is registered and the caller gets null.
  if (font) Fonts::instance().registerBitmapFont(name, font);
  return font;
}

std::string outputDir() {
  // An unset and an empty variable both mean the working folder, giving "./".
  const char* env = std::getenv("JH_TEST_OUTPUT");
  std::string dir = env && *env ? env : ".";
  std::filesystem::create_directories(dir);
  return dir + "/";
}

int countColour(const Pixels& p, int x, int y, int w, int h, std::uint32_t rgb, int tolerance) {
  int n = 0;
  int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      auto c = p.at(xx, yy);
      // Each channel is compared on its own and the limit is inclusive. For 0x30C060 and a
      // tolerance of 40, red may run from 8 to 88.
      if (c.a >= 128 && std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
          std::abs(c.b - b) <= tolerance)
        ++n;
    }
  return n;
}

}  // namespace testsupport
