// The transfer's, the other player's view's and the information sheet's pictures in the generated
// pack: each host's group, the shared pieces the three views put up, and the body pictures and heads
// of the hero_views fixture's heroes.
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
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
  }
  return have;
}

}  // namespace

TEST(PowerPack, TheThreeGroupsAndTheSharedPiecesTheViewsName) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(groupTextures(doc, "TransPower"), (std::set<std::string>{"transArrow", "levelArrow"}));
  EXPECT_TRUE(groupTextures(doc, "Other").empty()) << "the view draws shared pictures only";
  EXPECT_EQ(groupTextures(doc, "InfoList"), (std::set<std::string>{"infoListBg", "infoExpBar"}));
  const auto common = groupTextures(doc, "Common2");
  for (const char* n : {"windowCloseBtn", "globalBtn1", "globalBtn2", "addBtn", "heroBoxBg", "icon_book", "skillNull2", "otherHeader", "otherFrame",
                        "h101", "h104", "h105", "h106", "h107"})
    EXPECT_TRUE(common.count(n)) << n;
  // The other player's heroes of the fixture have body pictures.
  for (const char* ico : {"101", "102", "103", "105", "106", "107"})
    EXPECT_TRUE(fs::exists(packDir() / ("Resource/common/heroBody/b" + std::string(ico) + ".jpg"))) << ico;
}
