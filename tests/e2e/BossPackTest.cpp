// The boss event's part of the generated pack: its atlas with every picture its screens draw, the
// pictures of both screens and the three bosses, and the shared pictures it borrows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

// Reads the SubTexture names of one atlas. A failed load is recorded with EXPECT because ASSERT
// can't be used in a function that returns a value; the set then comes back empty, and each name
// the caller looks for is reported missing as well.
std::set<std::string> atlasNames(const fs::path& xml) {
  std::set<std::string> out;
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
  for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture")) out.insert(t.attribute("name").as_string());
  return out;
}

}  // namespace

TEST(BossPack, AtlasesHoldEveryPictureTheScreensDraw) {
  const auto dir = testsupport::packDir();
  // ResPath.xml stands for the whole pack: without it the test is skipped, and with it any absent
  // picture counts as a failure.
  if (!fs::exists(dir / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << dir;
  const auto gmd = atlasNames(dir / "Resource/activity/GMD.xml");
  // Each name is looked up on its own, so one run lists all that are lacking, and pictures beyond
  // this list do no harm.
  for (const char* n : {"headBorder", "bossHurtBorder", "xuetiao1", "xuetiao2", "xuetiao3", "xuetiao4", "zheng", "xie",
                        "box1", "hp1", "hp2", "hpArrow", "bossEct3", "topBtn", "detailBtn", "box3", "startBtn1",
                        "startBtn2", "lijifuhuo", "gobackBtn", "paihang", "quxiao", "refreshBtn", "nameBg", "winFlag",
                        "borderLine", "guwu", "victory", "failure", "pass"})
    EXPECT_TRUE(gmd.count(n)) << "GMD lacks " << n;
  const auto global = atlasNames(dir / "atf_a/common/global.xml");
  for (const char* n : {"pro_bg1", "AC_Arrow", "globalBtn4", "globalBtn5", "yellowLine_1"})
    EXPECT_TRUE(global.count(n)) << "global lacks " << n;
  // These are checked for existence only; their contents are not opened.
  for (const char* f : {"Resource/activity/GMD.png", "Resource/activity/bg1.jpg", "Resource/activity/bg2.jpg",
                        "Resource/common/heroBody/b997.jpg", "Resource/common/heroBody/b998.jpg",
                        "Resource/common/heroBody/b999.jpg", "Resource/activity/OverPanel.png",
                        "Resource/bgImg/bg_public.png"})
    EXPECT_TRUE(fs::exists(dir / f)) << f;
}
