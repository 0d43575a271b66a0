// The generated pack's bitmap fonts hold every character the screens write with them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

using testsupport::packDir;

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
  for (char32_t c : std::u32string(U"0123456789+-%/:级"))
    EXPECT_TRUE(ids.count(static_cast<unsigned>(c))) << "missing U+" << std::hex << static_cast<unsigned>(c);
}

}  // namespace
