// The Buddhist pages' pictures in the generated pack: the recipes' and fragment page's groups,
// the shared pieces they and the looting page draw, the loss log's two files, and no group for
// the host or the looting page.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Checks the picture groups listed in the pack's Data/ResPath.xml against the names the pages
// need. The helper finds a Module by name, opens the atlas files it lists and gathers their
// SubTexture names into a set, which the test then compares. Two groups must match exactly, while
// Common2 may hold more than the names asked for. Without a pack the test is skipped.
std::set<std::string> groupTextures(const pugi::xml_document& doc, const char* name) {
  std::set<std::string> have;
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", name);
  // This does not stop the helper: a missing group has no children, so an empty set goes back and
  // the caller's comparison fails too.
  EXPECT_TRUE(group) << "no group " << name;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(fs::exists(packDir() / path)) << path;
    // Other resources are only checked to exist. The size test comes first because a three-letter
    // path would make size() - 4 wrap round and substr throw.
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
    pugi::xml_document atlas;
    if (!atlas.load_file((packDir() / path).c_str())) continue;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
  }
  return have;
}

}  // namespace

TEST(BuddhistPack, GroupsSharedPiecesAndTheLogFiles) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(groupTextures(doc, "GestMerge"), (std::set<std::string>{"gestType1", "gestType2", "gestType3", "gestType4"}));
  std::set<std::string> info = {"itemBg", "proBg"};
  // Adds fire1 to fire10, so the set holds twelve names with the two above.
  for (int i = 1; i <= 10; ++i) info.insert("fire" + std::to_string(i));
  EXPECT_EQ(groupTextures(doc, "GestPatchInfo"), info);
  const auto common = groupTextures(doc, "Common2");
  for (const char* n : {"buttomBg2", "navBgLight", "gongPosTitle1", "gongPosTitle2", "gongPosTitle3", "gongPosTitle4",
                        "proBg", "listBtnBg", "mergeBoxBg", "mergeBoxPoint", "lightSide1", "lightSide4", "navBg", "navBtn0", "navBtn1", "globalBtn1", "globalBtn2", "windowCloseBtn", "titleBg"})
    EXPECT_TRUE(common.count(n)) << n;
  EXPECT_TRUE(fs::exists(packDir() / "Resource/bgImg/bg_public.png"));
  EXPECT_TRUE(fs::exists(packDir() / "Resource/UIGestMerge/gestLogHead.png"));
  EXPECT_TRUE(fs::exists(packDir() / "Resource/UIGestMerge/gestLogLine.png"));
  for (const char* none : {"Buddhist", "GestPatchLoot", "GestLog"})
    EXPECT_FALSE(doc.child("root").find_child_by_attribute("Module", "name", none)) << none;
}
