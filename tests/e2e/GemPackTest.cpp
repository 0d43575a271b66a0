// The gem workshop's and inheritance page's pictures in the generated pack: their own groups hold
// nothing, everything they draw stands in the shared groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Gathers the picture names of one resource group, reading an atlas entry through to its
// SubTexture names. An unknown group gives an empty set, because pugixml lets a null node be
// iterated as if it had no children.
std::set<std::string> texturesOfGroup(const pugi::xml_document& doc, const char* name) {
  std::set<std::string> have;
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", name);
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    // A single picture counts by its file name.
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") {
      // The stem drops the folder and the last extension, so a path such as ui/navBg.png counts as
      // navBg.
      have.insert(fs::path(path).stem().string());
      continue;
    }
    pugi::xml_document atlas;
    if (!atlas.load_file((packDir() / path).c_str())) continue;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
  }
  return have;
}

}  // namespace

TEST(GemPack, OwnGroupsAreEmptyAndTheSharedOnesHoldWhatThePagesDraw) {
  // The pack is generated, so a checkout without it skips the test instead of failing.
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  for (const char* g : {"Gem", "GemInlay", "GemList", "GemMerge", "EquipExtend"})
    EXPECT_TRUE(texturesOfGroup(doc, g).empty()) << g;
  // The names are looked up in the one shared group Common2, and each missing picture is reported
  // by name without stopping the loop.
  const auto shared = texturesOfGroup(doc, "Common2");
  for (const char* n : {"bg_public", "head_bg", "noWear0", "noWear1", "heroBoxBg", "gemBorder", "gemClose", "navBg",
                        "navBtn0", "navBtn1", "windowCloseBtn", "pos_big", "pos_mid", "choseBox0", "choseBox1",
                        "globalBtn1"})
    EXPECT_TRUE(shared.count(n)) << n;
}
