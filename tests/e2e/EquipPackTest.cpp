// The equipment screens' pictures in the generated pack: the host's group with the washing
// modes' buttons, and the hero strip's band and switch in the shared group.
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
using testsupport::groupTextures;

TEST(EquipPack, TheHostsGroupAndTheSharedGroupHoldTheEquipmentPictures) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(groupTextureNames(doc, "Equip"), (std::set<std::string>{"sliverWash0", "sliverWash1", "goldWash0", "goldWash1"}));
  const auto common = groupTextures(doc, "Common2");
  if (auto band = common.find("head_bg"); band != common.end()) {
    EXPECT_EQ(band->second.w, 640);
    EXPECT_EQ(band->second.h, 116);
  }
  for (const char* n : {"head_bg", "noWear0", "noWear1", "navBtn0", "navBtn1", "navBg", "silver", "gold", "globalBtn2",
                        "xiaoquanquan"})
    EXPECT_TRUE(common.count(n)) << n;
}
