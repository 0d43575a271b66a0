/*
 * Feeds TableRouter hand-built messages, raw text and a packed archive, then reads the results
 * back through DataManager, SkillDB, VipUtils and FubenModel. A message carries a table type and
 * its rows, and the type decides where the rows end up: the general config cache, a parser of
 * their own as well, or the dungeon model. The first three stores are shared by the whole process,
 * so the fixture empties them before and after each test.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "data/TableRouter.h"
#include "data/VipUtils.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/formats/Zip.h"
#include "support/data/ConfigFixture.h"
#include "support/data/Json.h"

using data::DataManager;
using data::TableRouter;
using data::VipUtils;
using modules::fuben::FubenModel;
using testsupport::J;

namespace {

class Router : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::reset();
    VipUtils::getInstance().clear();
    data::SkillDB::getInstance().clear();
  }
  void TearDown() override { SetUp(); }
  // The type is a Value rather than an int so that a test can pass a number, text or nothing at
  // all.
  static platform::Value msg(platform::Value type, const char* rows) {
    return platform::Value::object({{"data", platform::Value::object({{"table_type", type}, {"table", J(rows)}})}});
  }
};

TEST_F(Router, RoutesByTableType) {
  EXPECT_TRUE(TableRouter::route(msg(1, R"([{"id":5,"skill_attk_ico2":"12"}])")));
  EXPECT_EQ(data::SkillDB::getInstance().get(5)->atkEctRes, "fg12");
  EXPECT_EQ(DataManager::getConfigData("hero_skill").size(), 1u);

  // The type may come as text: "34" routes like 34. The row goes in with vip_lv as "0" and reads
  // back as a number, because VipUtils converts the rows it shares with the config cache.
  EXPECT_TRUE(TableRouter::route(msg("34", R"([{"code":14,"vip_lv":"0","tips":"t"}])")));
  EXPECT_EQ(DataManager::getConfigData("t_vip_times").size(), 1u);
  EXPECT_EQ(VipUtils::getInstance().rowsOfCode(14).size(), 1u);
  EXPECT_TRUE(DataManager::getConfigData("t_vip_times").at(0).get("vip_lv").isNumber());

  // Type 26 fills ChapterDB, keyed by the row's large_map_id, here 77.
  EXPECT_TRUE(TableRouter::route(msg(26, R"([{"large_map_id":77,"large_map_name":"x"}])")));
  EXPECT_EQ(FubenModel::getInstance().ChapterDB.count(77), 1u);
  EXPECT_TRUE(DataManager::getConfigData("").isUndefined());

  EXPECT_TRUE(TableRouter::route(msg(4, R"([{"id":1}])")));
  EXPECT_EQ(DataManager::getConfigData("base_item").size(), 1u);
}

TEST_F(Router, DropsUnnamedAndOutOfRangeTypes) {
  // 0 and 36 lie just outside the range 1 to 35, while 9 and 32 lie inside it but have no table.
  // -34 must not pass for 34, and text or an absent type is no number.
  for (platform::Value type : {platform::Value(0), platform::Value(9), platform::Value(32), platform::Value(36),
                               platform::Value(-1), platform::Value(-34), platform::Value("abc"), platform::Value()}) {
    SCOPED_TRACE(type.toText());
    EXPECT_FALSE(TableRouter::route(msg(type, R"([{"id":1}])")));
  }
  // Text that does not parse and JSON whose root is an array both fail. An unreadable archive
  // answers -1 instead of a count of routed tables.
  EXPECT_FALSE(TableRouter::routeText("{not json"));
  EXPECT_FALSE(TableRouter::routeText("[1,2]"));
  EXPECT_EQ(TableRouter::routeArchive(platform::asBytes("PK but not a zip")), -1);
}

TEST_F(Router, TheFixtureArchiveFillsEveryCache) {
  platform::Bytes archive = testsupport::fixtureConfigArchive();
  auto zip = platform::zip::read(archive);
  ASSERT_TRUE(zip.ok) << zip.error;
  // The folder is an entry too: 1 folder and 35 tables make 36, and 35 less the 7 dropped gives
  // 28.
  ASSERT_EQ(zip.entries.size(), 36u);
  EXPECT_TRUE(zip.entries[0].folder);
  EXPECT_EQ(zip.entries[0].name, "data/");

  // 35 entries: 24 stored tables (hero_skill and t_vip_times among them), 4 dungeon tables, 7 unnamed types dropped.
  EXPECT_EQ(TableRouter::routeArchive(archive), 28);
  for (int type = 1; type < 36; ++type) {
    auto name = DataManager::tableName(type);
    if (!name.empty()) {
      EXPECT_TRUE(DataManager::getConfigData(name).isArray()) << name;
    }
  }

  // Lookups over the fixture rows.
  EXPECT_EQ(DataManager::getConfigDataById("base_item", "1001").get("item_name").asString(), "青钢剑");
  EXPECT_EQ(DataManager::getCostNumByTypeAndTime(3, 1), "50");
  // A time with no price answers the text "err", so callers can't take the result for a number
  // unchecked.
  EXPECT_EQ(DataManager::getCostNumByTypeAndTime(3, 4), "err");
  EXPECT_EQ(DataManager::getStrongCost(1, 2), "200");
  EXPECT_EQ(DataManager::getNextMergeDataByItemId(4001).get("next_gem_id").toInt(), 4002);
  EXPECT_EQ(data::SkillDB::getInstance().get(12)->atkEctRes, "fg104");
  EXPECT_TRUE(data::SkillDB::isParse);

  // The level is read from role_data at each lookup, so replacing role_data changes the rule
  // without a new table.
  DataManager::setData("role_data", J(R"({"vip_lv":"4","level":"12"})"));
  auto rule = VipUtils::getInstance().getVipByCode(VipUtils::CODE_BWCGM);
  EXPECT_EQ(rule.times, 5);
  EXPECT_EQ(rule.tips, "");
  DataManager::setData("role_data", J(R"({"vip_lv":"2"})"));
  EXPECT_EQ(VipUtils::getInstance().getVipByCode(VipUtils::CODE_BWCGM).tips, "VIP3可购买挑战次数");

  auto& fuben = FubenModel::getInstance();
  EXPECT_EQ(fuben.ChapterDB.at(1)->name, "初入江湖");
  EXPECT_EQ(fuben.MapDB.at(2)->prevMap, 1);
  EXPECT_EQ(fuben.npc(1)->difficultId, 2);
  EXPECT_EQ(fuben.WordEventDB.at(1)->title, "侠之大者");
}

}  // namespace
