// The picker, wheel, comprehension and swap screens' pictures in the generated pack: each host's
// group, and what their views take from the shared group, the fixture's heads and skills among it.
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

TEST(PickerPack, TheHostsGroupsAndTheSharedGroupHoldWhatTheScreensName) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));

  EXPECT_TRUE(groupTextureNames(doc, "HeroList").empty()) << "the picker draws shared pictures only";
  EXPECT_EQ(groupTextureNames(doc, "SwapMind"), (std::set<std::string>{"nameBg", "rightShadow", "leftPanel", "rightBg",
                                                                    "text1", "text2", "left_pos", "right_pos"}));
  const auto mental = groupTextureNames(doc, "Mental");
  for (int i = 0; i <= 8; ++i) EXPECT_TRUE(mental.count("mentalStudy" + std::to_string(i))) << i;
  EXPECT_TRUE(mental.count("infobg"));
  const auto mind = groupTextureNames(doc, "HeroMind");
  for (const char* n : {"hpPro", "ackPro", "defPro", "speedPro", "chose"}) EXPECT_TRUE(mind.count(n)) << n;

  // The ring is drawn at 325 points; a smaller texture would blur when scaled up.
  for (const char* group : {"SwapMind", "Mental", "HeroMind", "Common2"}) {
    const auto all = groupTextures(doc, group);
    if (auto ring = all.find("rightBg"); ring != all.end()) {
      EXPECT_GE(ring->second.w, 325) << group;
    }
  }

  const auto common = groupTextureNames(doc, "Common2");
  // The mind_arts fixture: heads of its four heroes, pictures and borders of its two skills.
  for (const char* n : {"h101", "h104", "h105", "h106", "bsk201", "bsk202", "skillBorder1", "skillBorder2"})
    EXPECT_TRUE(common.count(n)) << n;
  // The kit pieces the four screens put up.
  for (const char* n : {"windowCloseBtn", "globalBtn2", "addBtn", "heroBoxBg", "choseBoxBg", "nameBg1",
                        "skill_chose_status", "skillNull", "heroNull"})
    EXPECT_TRUE(common.count(n)) << n;
}
