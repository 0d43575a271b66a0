// The picker, wheel, comprehension and swap screens' pictures in the generated pack: each host's
// group, and what their views take from the shared group, the fixture's heads and skills among it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

std::set<std::string> groupTextures(const pugi::xml_document& doc, const char* name) {
  std::set<std::string> have;
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", name);
  EXPECT_TRUE(group) << "no group " << name;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(fs::exists(packDir() / path)) << path;
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
    pugi::xml_document atlas;
    if (!atlas.load_file((packDir() / path).c_str())) continue;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) {
      have.insert(t.attribute("name").as_string());
      // The ring is drawn at 325 points; a smaller texture would blur when scaled up.
      if (std::string(t.attribute("name").as_string()) == "rightBg") { EXPECT_GE(t.attribute("width").as_int(), 325); }
    }
  }
  return have;
}

}  // namespace

TEST(PickerPack, TheHostsGroupsAndTheSharedGroupHoldWhatTheScreensName) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));

  EXPECT_TRUE(groupTextures(doc, "HeroList").empty()) << "the picker draws shared pictures only";
  EXPECT_EQ(groupTextures(doc, "SwapMind"), (std::set<std::string>{"nameBg", "rightShadow", "leftPanel", "rightBg",
                                                                    "text1", "text2", "left_pos", "right_pos"}));
  const auto mental = groupTextures(doc, "Mental");
  for (int i = 0; i <= 8; ++i) EXPECT_TRUE(mental.count("mentalStudy" + std::to_string(i))) << i;
  EXPECT_TRUE(mental.count("infobg"));
  const auto mind = groupTextures(doc, "HeroMind");
  for (const char* n : {"hpPro", "ackPro", "defPro", "speedPro", "chose"}) EXPECT_TRUE(mind.count(n)) << n;

  const auto common = groupTextures(doc, "Common2");
  // The mind_arts fixture: heads of its four heroes, pictures and borders of its two skills.
  for (const char* n : {"h101", "h104", "h105", "h106", "bsk201", "bsk202", "skillBorder1", "skillBorder2"})
    EXPECT_TRUE(common.count(n)) << n;
  // The kit pieces the four screens put up.
  for (const char* n : {"windowCloseBtn", "globalBtn2", "addBtn", "heroBoxBg", "choseBoxBg", "nameBg1",
                        "skill_chose_status", "skillNull", "heroNull"})
    EXPECT_TRUE(common.count(n)) << n;
}
