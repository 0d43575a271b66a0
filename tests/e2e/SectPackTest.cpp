// The sect screens' part of the generated pack: their groups with every picture the
// screens ask for, tab pictures small enough for six in the strip, and the strip's backdrop in
// the shared atlas.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"
#include "support/pack/PackGroups.h"

namespace fs = std::filesystem;
using testsupport::groupTextures;

// This reads the pack's files directly and starts no client. Without a ResPath.xml it is skipped
// rather than failed, so a run without a pack says nothing about the pictures.
TEST(SectPack, GroupsHoldEveryPictureTheScreensDraw) {
  const auto dir = testsupport::packDir();
  if (!fs::exists(dir / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << dir;
  pugi::xml_document paths;
  ASSERT_TRUE(paths.load_file((dir / "Data/ResPath.xml").c_str()));
  // Names are listed under the group that must hold them, so a picture present only in another
  // group still counts as lacking. A new picture on a sect screen needs its name added here.
  const std::map<std::string, std::vector<std::string>> wanted = {
      {"Side",
       {"sideBg", "sideBtn", "sideBtnOn", "apprenBtn", "apprenBtnOn", "learnBtn", "learnBtnOn", "swapBtn", "swapBtnOn",
        "sideTitle1", "sideTitle2", "changeBtn", "swapBg", "s1", "s2", "s3"}},
      {"SideJoin", {"sideJoinBg", "camp1", "camp2", "sideJoinMid", "joinBtn1", "joinBtn2", "choseLight"}},
      {"Student",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "light", "bg_studentStatus", "recordBtn", "statusBtn",
        "list_line", "recordBg", "bg_studentRebel", "pro1", "pro2", "pro3"}},
      {"SideLearn", {"bg_sideLearn", "learn1", "learn2", "learn3", "learn4", "learn5", "learn6", "learn7", "learn8",
                     "learning", "learnEnd"}},
      {"SideInfo", {"noticeBg"}},
      {"SideSwap", {"swapListBg"}},
  };
  for (const auto& [group, names] : wanted) {
    const auto have = groupTextures(paths, group);
    // EXPECT lets the loop go on, so one run names every lacking picture.
    for (const auto& n : names) EXPECT_TRUE(have.count(n)) << group << " lacks " << n;
  }
  const auto student = groupTextures(paths, "Student");
  for (int i = 1; i <= 10; ++i) {
    const auto it = student.find(std::to_string(i));
    // A lacking tab picture has already been reported by the loop above, so it is passed over here
    // instead of reading through the end iterator.
    if (it == student.end()) continue;
    // At the limit, six tabs side by side take 600 across.
    EXPECT_LE(it->second.w, 100) << i;
    EXPECT_LE(it->second.h, 70) << i;
  }
  pugi::xml_document global;
  ASSERT_TRUE(global.load_file((dir / "atf_a/common/global.xml").c_str()));
  int found = 0;
  for (const char* n : {"buttomBg2", "heroNull", "heroBoxBg", "mapBorder", "mapTitleBg", "mapChoseBorder", "pro_bg1",
                        "silver", "gold", "globalBtn1"})
    found += global.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", n) ? 1 : 0;
  // All ten names must be in the shared atlas. A missing TextureAtlas node gives an empty pugixml
  // node, so the count stays at 0 instead of crashing.
  EXPECT_EQ(found, 10);
  // These pictures are loose files outside the atlases, so only their presence is checked.
  for (const char* f : {"Images/mapImg/101.jpg", "Images/mapImg/102.jpg", "Images/mapImg/103.jpg",
                        "Images/avatar/1.png", "Images/avatar/2.png"})
    EXPECT_TRUE(fs::exists(dir / f)) << f;
}
