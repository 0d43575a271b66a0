// The resource groups of the role page and hero information: their files are in the generated
// pack, their atlases hold the textures the screens ask for, and every role page fixture hero has a
// body picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

TEST(RolePackGroups, EachGroupHoldsItsScreensTextures) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  struct Case {
    const char* group;
    std::set<std::string> names;
  } cases[] = {
      {"Role",
       {"teamBtn", "full", "light", "reputationVal", "roleHeader", "roleFrame", "body_bg", "titleOrnament",
        "titleHeadBand", "h108", "h109", "h110"}},
      {"HeroInfo", {"probg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", c.group);
    ASSERT_TRUE(group) << "no group";
    std::set<std::string> have;
    for (pugi::xml_node r : group.children("res")) {
      const std::string path = r.text().as_string();
      EXPECT_TRUE(fs::exists(packDir() / path)) << path;
      if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
      pugi::xml_document atlas;
      ASSERT_TRUE(atlas.load_file((packDir() / path).c_str())) << path;
      for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
    }
    EXPECT_EQ(have, c.names);
  }
}

TEST(RolePackGroups, EveryFixtureHeroHasABodyPicture) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  for (int id = 101; id <= 110; ++id)
    EXPECT_TRUE(fs::exists(packDir() / ("Resource/common/heroBody/b" + std::to_string(id) + ".jpg"))) << id;
}
