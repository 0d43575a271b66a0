// The shop's, the lottery's and the events screen's groups in the generated pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

std::set<std::string> textureNamesOf(const pugi::xml_document& doc, const char* name) {
  std::set<std::string> have;
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", name);
  EXPECT_TRUE(group) << "no group " << name;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(fs::exists(packDir() / path)) << path;
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
    pugi::xml_document atlas;
    if (!atlas.load_file((packDir() / path).c_str())) continue;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
  }
  return have;
}

}  // namespace

TEST(MallPack, ShopLotteryAndEventGroups) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(textureNamesOf(doc, "Mall"), (std::set<std::string>{"reduce", "hide", "nextRefresh", "refreshBtn"}));
  EXPECT_EQ(textureNamesOf(doc, "Lottery"),
            (std::set<std::string>{"boardBg", "selectFrame", "discount", "costBg", "timeBg"}));
  EXPECT_EQ(textureNamesOf(doc, "Active"), (std::set<std::string>{"tab0", "tab1", "stamp"}));
}
