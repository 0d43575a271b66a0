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
#include "support/pack/PackGroups.h"

namespace fs = std::filesystem;
using testsupport::packDir;
using testsupport::groupTextureNames;

TEST(MallPack, ShopLotteryAndEventGroups) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  EXPECT_EQ(groupTextureNames(doc, "Mall"), (std::set<std::string>{"reduce", "hide", "nextRefresh", "refreshBtn"}));
  EXPECT_EQ(groupTextureNames(doc, "Lottery"),
            (std::set<std::string>{"boardBg", "selectFrame", "discount", "costBg", "timeBg"}));
  EXPECT_EQ(groupTextureNames(doc, "Active"), (std::set<std::string>{"tab0", "tab1", "stamp"}));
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
