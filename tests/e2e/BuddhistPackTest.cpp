// The Buddhist pages' pictures in the generated pack: the recipes' and fragment page's groups,
// the shared pieces they and the looting page draw, the loss log's two files, and no group for
// the host or the looting page.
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

TEST(BuddhistPack, GroupsSharedPiecesAndTheLogFiles) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(groupTextureNames(doc, "GestMerge"), (std::set<std::string>{"gestType1", "gestType2", "gestType3", "gestType4"}));
  std::set<std::string> info = {"itemBg", "proBg"};
  for (int i = 1; i <= 10; ++i) info.insert("fire" + std::to_string(i));
  EXPECT_EQ(groupTextureNames(doc, "GestPatchInfo"), info);
  const auto common = groupTextureNames(doc, "Common2");
  for (const char* n : {"buttomBg2", "navBgLight", "gongPosTitle1", "gongPosTitle2", "gongPosTitle3", "gongPosTitle4",
                        "proBg", "listBtnBg", "mergeBoxBg", "mergeBoxPoint", "lightSide1", "lightSide4", "navBg", "navBtn0", "navBtn1", "globalBtn1", "globalBtn2", "windowCloseBtn", "titleBg"})
    EXPECT_TRUE(common.count(n)) << n;
  EXPECT_TRUE(fs::exists(packDir() / "Resource/bgImg/bg_public.png"));
  EXPECT_TRUE(fs::exists(packDir() / "Resource/UIGestMerge/gestLogHead.png"));
  EXPECT_TRUE(fs::exists(packDir() / "Resource/UIGestMerge/gestLogLine.png"));
  for (const char* none : {"Buddhist", "GestPatchLoot", "GestLog"})
    EXPECT_FALSE(doc.child("root").find_child_by_attribute("Module", "name", none)) << none;
}
