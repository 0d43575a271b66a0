// The bag's and the pawn exchange's groups in the generated pack, and the shared pictures of the
// use dialog and the pawn button.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Gathers the SubTexture names of every atlas in the named group into one set, so names repeated
// across atlases merge. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value; a missing group is reported and yields an empty set.
std::set<std::string> namesInGroup(const pugi::xml_document& doc, const char* name) {
  std::set<std::string> have;
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", name);
  EXPECT_TRUE(group) << "no group " << name;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(fs::exists(packDir() / path)) << path;
    // The length is tested first because size() - 4 would wrap round on a shorter path. Files
    // other than .xml only have to exist.
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
    pugi::xml_document atlas;
    if (!atlas.load_file((packDir() / path).c_str())) continue;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) {
      have.insert(t.attribute("name").as_string());
      if (std::string(t.attribute("name").as_string()) == "globalBtn1") {
        EXPECT_EQ(t.attribute("width").as_int(), 180);
        EXPECT_EQ(t.attribute("height").as_int(), 70);
      }
    }
  }
  return have;
}

}  // namespace

TEST(BagPack, BagAndPawnGroupsAndTheSharedButtons) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  // These two groups are compared whole, so an extra frame fails as much as a missing one; Common2
  // is only searched for the names the dialogs share.
  EXPECT_EQ(namesInGroup(doc, "Bag"), (std::set<std::string>{"dealBg"}));
  EXPECT_EQ(namesInGroup(doc, "Hock"), (std::set<std::string>{"bg_hock", "rechargeBtn"}));
  const auto common = namesInGroup(doc, "Common2");
  for (const char* n : {"addBtn", "reduceBtn", "globalBtn1", "closeBtn", "windowCloseBtn", "titleBg"})
    EXPECT_TRUE(common.count(n)) << n;
}
