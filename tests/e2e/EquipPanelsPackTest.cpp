// The equipment detail's and the crafting page's groups in the generated pack, and the shared
// pictures they draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"
#include "support/pack/PackGroups.h"

namespace fs = std::filesystem;
using testsupport::packDir;
using testsupport::groupTextureNames;

// Reads the pack's ResPath.xml once and compares the texture names listed for three groups with
// fixed expectations; it looks at names in the index, not at the image files.
TEST(EquipPanelsPack, DetailAndCraftingGroupsHoldTheirPictures) {
  // The skip returns from the test, so a checkout without a built pack does not count as a
  // failure.
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  // Whole sets are compared, so an extra picture in the group fails just as a missing one does.
  EXPECT_EQ(groupTextureNames(doc, "EquipInfo"), (std::set<std::string>{"infoBg", "washBtn", "mountBtn", "equipPosTitle1",
                                                                       "equipPosTitle2", "equipPosTitle3", "equipPosTitle4"}));
  EXPECT_EQ(groupTextureNames(doc, "EquipMake"), (std::set<std::string>{"equipType1", "equipType2", "equipType3", "equipType4",
                                                                       "equipType5", "equipType6", "navBgLight"}));
  // Here only membership is checked, so Common2 may hold further pictures.
  const auto common = groupTextureNames(doc, "Common2");
  for (const char* n : {"icon_pos_1", "icon_pos_2", "icon_pos_3", "windowCloseBtn", "titleBg", "globalBtn1"})
    EXPECT_TRUE(common.count(n)) << n;
}
