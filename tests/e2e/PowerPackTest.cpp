// The transfer's, the other player's view's and the information sheet's pictures in the generated
// pack: each host's group, the shared pieces the three views put up, and the body pictures and heads
// of the hero_views fixture's heroes.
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

TEST(PowerPack, TheThreeGroupsAndTheSharedPiecesTheViewsName) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(groupTextureNames(doc, "TransPower"), (std::set<std::string>{"transArrow", "levelArrow"}));
  EXPECT_TRUE(groupTextureNames(doc, "Other").empty()) << "the view draws shared pictures only";
  EXPECT_EQ(groupTextureNames(doc, "InfoList"), (std::set<std::string>{"infoListBg", "infoExpBar"}));
  const auto common = groupTextureNames(doc, "Common2");
  for (const char* n : {"windowCloseBtn", "globalBtn1", "globalBtn2", "addBtn", "heroBoxBg", "icon_book", "skillNull2", "otherHeader", "otherFrame",
                        "h101", "h104", "h105", "h106", "h107"})
    EXPECT_TRUE(common.count(n)) << n;
  // The other player's heroes of the fixture have body pictures.
  for (const char* ico : {"101", "102", "103", "105", "106", "107"})
    EXPECT_TRUE(fs::exists(packDir() / ("Resource/common/heroBody/b" + std::string(ico) + ".jpg"))) << ico;
}
