// The equipment detail's and the crafting page's groups in the generated pack, and the shared
// pictures they draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Reads a module's res entries from the pack's resource list, opens those ending in .xml as
// texture atlases and merges their SubTexture names into one set, which the test holds against the
// pictures it expects. Failed expectations here are recorded without ending the walk, so one run
// can report several missing files.
std::set<std::string> texturesOfGroup(const pugi::xml_document& doc, const char* name) {
  std::set<std::string> have;
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", name);
  EXPECT_TRUE(group) << "no group " << name;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(fs::exists(packDir() / path)) << path;
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
    pugi::xml_document atlas;
    // An atlas that cannot be parsed adds no names, so the loss shows up as missing textures in
    // the caller's checks.
    if (!atlas.load_file((packDir() / path).c_str())) continue;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
  }
  return have;
}

}  // namespace

TEST(EquipPanelsPack, DetailAndCraftingGroupsHoldTheirPictures) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  // Fatal, unlike the checks after it: without a parsed list every group would look missing.
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(texturesOfGroup(doc, "EquipInfo"), (std::set<std::string>{"infoBg", "washBtn", "mountBtn", "equipPosTitle1",
                                                                       "equipPosTitle2", "equipPosTitle3", "equipPosTitle4"}));
  EXPECT_EQ(texturesOfGroup(doc, "EquipMake"), (std::set<std::string>{"equipType1", "equipType2", "equipType3", "equipType4",
                                                                       "equipType5", "equipType6", "navBgLight"}));
  const auto common = texturesOfGroup(doc, "Common2");
  // Checked name by name, so each absent picture gets its own failure message.
  for (const char* n : {"icon_pos_1", "icon_pos_2", "icon_pos_3", "windowCloseBtn", "titleBg", "globalBtn1"})
    EXPECT_TRUE(common.count(n)) << n;
}
