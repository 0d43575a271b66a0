// The trial tower's part of the generated pack: both atlases with every picture the tower's
// screens and the activity strip name, the backgrounds, the quality frames and the portrait.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

// Collects the SubTexture names of an atlas XML into a set and looks up literal names in it, so a
// missing picture is reported by name while extra ones pass. Images named by path are checked only
// for being on disk, not decoded. A missing XML file records a failure without ending the test,
// and its empty set then fails the lookups too.
std::set<std::string> atlasNames(const fs::path& xml) {
  std::set<std::string> out;
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
  for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture")) out.insert(t.attribute("name").as_string());
  return out;
}

}  // namespace

TEST(TowerPack, AtlasesHoldEveryPictureTheScreensDraw) {
  const auto dir = testsupport::packDir();
  // The skip returns from the test body, so it has to come before the atlas loads, which would
  // record failures without a pack.
  if (!fs::exists(dir / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << dir;
  const auto menu = atlasNames(dir / "Resource/activity/menu.xml");
  for (const char* n : {"AC_box2", "AC_menuBg", "shilianta", "guangmingding", "Ac_menuSelect"})
    EXPECT_TRUE(menu.count(n)) << "menu lacks " << n;
  const auto tower = atlasNames(dir / "Resource/activity/shilianta/shilianta.xml");
  for (const char* n : {"SLT_S3", "SLT_S4", "SLT_S5", "SLT_S6", "SLT_S7", "SLT_S8", "SLT_S9", "SLT_S10", "SLT_TOPBtn",
                        "SLT_jiache", "SLT_refresh", "SLT_attrbox", "SLT_danyao", "SLT_select", "SLT_fangyu",
                        "SLT_gongji", "SLT_qixue", "SLT_shengfa", "SLT_saodang", "SLT_cancel", "redFlag", "guwu",
                        "gobackBtn"})
    EXPECT_TRUE(tower.count(n)) << "shilianta lacks " << n;
  int frames = 0;
  // Searching back from position 0 can match only at the start, making this a prefix test:
  // "SLT_Saodan_1" counts, "SLT_saodang" gives npos and does not.
  for (const auto& n : tower) frames += n.rfind("SLT_Saodan_", 0) == 0 ? 1 : 0;
  EXPECT_GE(frames, 4);
  for (const char* f : {"Resource/activity/menu.png", "Resource/activity/shilianta/shilianta.png",
                        "Resource/activity/shilianta/readyBg.jpg", "Resource/activity/shilianta/startBg.jpg",
                        "Resource/activity/shilianta/mapBg.jpg", "Resource/activity/shilianta/heroBox1.png",
                        "Images/avatar/8.png"})
    EXPECT_TRUE(fs::exists(dir / f)) << f;
}
