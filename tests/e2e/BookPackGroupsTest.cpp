// The hero book's and the breakthrough pages' groups, the card atlas and the pictures the pages
// load by id: in the generated pack, with the textures the screens ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Gathers the name of each SubTexture directly under the atlas root. An atlas that won't load
// gives an empty set and no failure here, so the caller meets it as a missing name or an unequal
// set.
std::set<std::string> atlasNames(const fs::path& xml) {
  std::set<std::string> have;
  pugi::xml_document atlas;
  if (!atlas.load_file(xml.c_str())) return have;
  for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
  return have;
}

}  // namespace

TEST(BookPackGroups, EachGroupHoldsItsPagesTextures) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  struct Case {
    const char* group;
    std::set<std::string> names;
  } cases[] = {{"HeroBook", {"lv", "fullBg", "hasGet", "moreTimes", "prizeBtn", "backBtn"}},
               {"HeroBreakList", {}},
               {"HeroBreakShow", {"proBg"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", c.group);
    // An assertion, so a missing group ends the whole test and the groups after it are not looked
    // at. A missing file below is only recorded and the loop goes on.
    ASSERT_TRUE(group) << "no group";
    std::set<std::string> have;
    for (pugi::xml_node r : group.children("res")) {
      const std::string path = r.text().as_string();
      EXPECT_TRUE(fs::exists(packDir() / path)) << path;
      // The length test comes first because size() - 4 would wrap around on a shorter path.
      // Atlases are opened for their names, while other resources only have to exist.
      if (path.size() > 4 && path.substr(path.size() - 4) == ".xml")
        for (const auto& n : atlasNames(packDir() / path)) have.insert(n);
    }
    // The names of all the group's atlases are merged and compared for equality, so an extra
    // texture fails as a missing one does. HeroBreakList expects none: its group must exist, but
    // no atlas in it may name a texture.
    EXPECT_EQ(have, c.names);
  }
}

TEST(BookPackGroups, TheCardAtlasAndThePicturesByIdAreThere) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  ASSERT_TRUE(fs::exists(packDir() / "Resource/UIHeroVisit/UIHeroVisit.png"));
  const auto card = atlasNames(packDir() / "Resource/UIHeroVisit/UIHeroVisit.xml");
  // Asks for border0_1 to border3_3, twelve names, and d0 to d3. Further names in the atlas pass.
  for (int k = 0; k < 4; ++k) {
    for (int p = 1; p <= 3; ++p)
      EXPECT_TRUE(card.count("border" + std::to_string(k) + "_" + std::to_string(p))) << k << " " << p;
    EXPECT_TRUE(card.count("d" + std::to_string(k))) << k;
  }
  for (int id : {0, 101, 102, 103, 104, 105, 106, 107, 108, 3, 12})
    EXPECT_TRUE(fs::exists(packDir() / ("Images/mapImg/" + std::to_string(id) + ".jpg"))) << id;
  for (int id : {3, 12, 101, 105})
    EXPECT_TRUE(fs::exists(packDir() / ("Resource/common/heroBody/b" + std::to_string(id) + ".jpg"))) << id;
}
