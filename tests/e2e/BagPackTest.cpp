// The bag's and the pawn exchange's groups in the generated pack, and the shared pictures of the
// use dialog and the pawn button.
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

TEST(BagPack, BagAndPawnGroupsAndTheSharedButtons) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(groupTextureNames(doc, "Bag"), (std::set<std::string>{"dealBg"}));
  EXPECT_EQ(groupTextureNames(doc, "Hock"), (std::set<std::string>{"bg_hock", "rechargeBtn"}));
  const auto common = groupTextures(doc, "Common2");
  for (const char* n : {"addBtn", "reduceBtn", "globalBtn1", "closeBtn", "windowCloseBtn", "titleBg"})
    EXPECT_TRUE(common.count(n)) << n;
  if (auto b = common.find("globalBtn1"); b != common.end()) {
    EXPECT_EQ(b->second.w, 180);
    EXPECT_EQ(b->second.h, 70);
  }
}
