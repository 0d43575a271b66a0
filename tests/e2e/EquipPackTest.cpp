// The equipment screens' pictures in the generated pack: the host's group with the washing
// modes' buttons, and the hero strip's band and switch in the shared group.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Follows a named module of the pack's resource list through its res entries to the atlas files,
// and gathers their SubTexture names for the test to compare with the expected ones. Every listed
// file must exist on disk, atlas or not. A missing group is reported without stopping: pugixml's
// null node has no children, so the set comes back empty.
std::set<std::string> groupTextures(const pugi::xml_document& doc, const char* name) {
  std::set<std::string> have;
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", name);
  EXPECT_TRUE(group) << "no group " << name;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(fs::exists(packDir() / path)) << path;
    // The length is tested first, since size() - 4 would wrap on a shorter path and make substr
    // throw.
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
    pugi::xml_document atlas;
    if (!atlas.load_file((packDir() / path).c_str())) continue;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) {
      have.insert(t.attribute("name").as_string());
      if (std::string(t.attribute("name").as_string()) == "head_bg") {
        EXPECT_EQ(t.attribute("width").as_int(), 640);
        EXPECT_EQ(t.attribute("height").as_int(), 116);
      }
    }
  }
  return have;
}

}  // namespace

TEST(EquipPack, TheHostsGroupAndTheSharedGroupHoldTheEquipmentPictures) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  // Whole sets are compared, so an extra texture fails here too; the shared group below may hold
  // others.
  EXPECT_EQ(groupTextures(doc, "Equip"), (std::set<std::string>{"sliverWash0", "sliverWash1", "goldWash0", "goldWash1"}));
  const auto common = groupTextures(doc, "Common2");
  for (const char* n : {"head_bg", "noWear0", "noWear1", "navBtn0", "navBtn1", "navBg", "silver", "gold", "globalBtn2",
                        "xiaoquanquan"})
    EXPECT_TRUE(common.count(n)) << n;
}
