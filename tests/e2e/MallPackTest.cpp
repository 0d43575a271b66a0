// The shop's, the lottery's and the events screen's groups in the generated pack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "platform/value/Json.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;
using testsupport::packDir;

namespace {

// Collects the SubTexture names from each atlas XML listed in the named group and checks on the
// way that every listed file exists. The checks do not stop the run: a missing group is reported
// and yields an empty set, because a null node has no children. A name found in two atlases counts
// once.
std::set<std::string> textureNamesOf(const pugi::xml_document& doc, const char* name) {
  std::set<std::string> have;
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", name);
  EXPECT_TRUE(group) << "no group " << name;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(fs::exists(packDir() / path)) << path;
    // The length test comes first because size() - 4 would wrap around for a shorter path and
    // substr would throw.
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
    pugi::xml_document atlas;
    // An atlas that does not parse adds no names, so it shows up as a difference in the caller's
    // set.
    if (!atlas.load_file((packDir() / path).c_str())) continue;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
  }
  return have;
}

}  // namespace

// The sets are compared whole, so an extra picture in a group fails just as a missing one does.
TEST(MallPack, ShopLotteryAndEventGroups) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(textureNamesOf(doc, "Mall"), (std::set<std::string>{"reduce", "hide", "nextRefresh", "refreshBtn"}));
  EXPECT_EQ(textureNamesOf(doc, "Lottery"),
            (std::set<std::string>{"boardBg", "selectFrame", "discount", "costBg", "timeBg"}));
  EXPECT_EQ(textureNamesOf(doc, "Active"), (std::set<std::string>{"tab0", "tab1", "stamp"}));
}

// Every icon the shop scenario's item table names has its file in the pack, so goods, cells,
// prizes and the draw items never show an empty box.
TEST(MallPack, IconsOfTheShopScenarioItems) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  const char* src = std::getenv("JH_SOURCE_DIR");
  if (!src) GTEST_SKIP() << "JH_SOURCE_DIR is not set";
  std::ifstream in(fs::path(src) / "tools/standin/fixtures/mall/tables/t04_base_item.json");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  const platform::Value rows = platform::json::parseOrUndefined(text.str()).get("data").get("table");
  ASSERT_TRUE(rows.isArray());
  std::set<std::string> ids;
  // Items may share an icon; the set leaves one file check for each.
  for (const auto& r : rows.items()) ids.insert(r.get("item_ico").toText());
  // These ids must be in the table, which also keeps the loop below from passing on an empty list.
  for (const char* needed : {"239", "266", "267", "2001", "4101"}) EXPECT_TRUE(ids.count(needed)) << needed;
  for (const auto& ico : ids) EXPECT_TRUE(fs::exists(packDir() / ("atf_a/item/item" + ico + ".atf"))) << ico;
}
