// The resource groups of the formation, passive-skill, comprehension and swap screens: their
// files are in the generated pack and their atlases hold the textures the widgets ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

// For each group the names of all its atlases are gathered into one set and compared with the
// expected set as a whole. A texture that is missing fails, and so does one that no widget here is
// listed as needing.
TEST(TeamPackGroups, EachGroupHoldsItsWidgetsTextures) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  struct Case {
    const char* group;
    std::set<std::string> names;
  } cases[] = {
      {"Team", {"teamBuffBg", "posLeft", "posRight", "teamBuff", "templeBtn", "teamBench"}},
      {"ActionSkill", {"actionSkillBg"}},
      {"Mental",
       {"mentalStudy0", "mentalStudy1", "mentalStudy2", "mentalStudy3", "mentalStudy4", "mentalStudy5", "mentalStudy6",
        "mentalStudy7", "mentalStudy8", "infobg"}},
      {"HeroMind", {"hpPro", "ackPro", "defPro", "speedPro", "chose"}},
      // Beside the slot's plate, the swap screen's discs, words and markers.
      {"SwapMind", {"nameBg", "rightShadow", "leftPanel", "rightBg", "text1", "text2", "left_pos", "right_pos"}},
  };
  for (const auto& c : cases) {
    // Adds the group's name to each failure inside this turn of the loop.
    SCOPED_TRACE(c.group);
    pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", c.group);
    ASSERT_TRUE(group) << "no group";
    std::set<std::string> have;
    for (pugi::xml_node r : group.children("res")) {
      const std::string path = r.text().as_string();
      EXPECT_TRUE(fs::exists(packDir() / path)) << path;
      // Pictures are checked for existence only; the .xml files are read as atlases. The length
      // test comes first because size() - 4 would wrap round for a shorter path and substr would
      // throw.
      if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
      pugi::xml_document atlas;
      ASSERT_TRUE(atlas.load_file((packDir() / path).c_str())) << path;
      for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
    }
    EXPECT_EQ(have, c.names);
  }
}

TEST(TeamPackGroups, TheSharedStoreHoldsTheFormationFixturesHeadsAndMoves) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document atlas;
  ASSERT_TRUE(atlas.load_file((packDir() / "atf_a/common/heroPage.xml").c_str()));
  std::set<std::string> have;
  for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
  // Only presence is asked here, not equality, since this store also holds textures beyond the
  // ones listed.
  for (const char* n : {"h101", "h107", "sk11", "sk12", "sk13"}) EXPECT_TRUE(have.count(n)) << n;
  pugi::xml_document widgets;
  ASSERT_TRUE(widgets.load_file((packDir() / "atf_a/common/widgets1.xml").c_str()));
  // pugixml returns an empty node when no name matches, which the assertion catches before the
  // sizes are read.
  auto close = widgets.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "windowCloseBtn");
  ASSERT_TRUE(close);
  EXPECT_EQ(close.attribute("width").as_int(), 60);
  EXPECT_EQ(close.attribute("height").as_int(), 60);
}
