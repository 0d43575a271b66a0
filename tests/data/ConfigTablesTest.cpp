/*
 * Checks how DataManager names the numbered config tables, finds rows in them and decodes the
 * compact strings that some columns hold. A typical case loads a small table with setConfigData,
 * or player data with setData, and compares what the static lookups return for hits and misses.
 * Ids and levels appear both as numbers and as text, in rows and in arguments, because the two
 * spellings must match. The tables live in static state, so cases that load data share a fixture
 * that empties it. The miss value differs by lookup: null, an empty list, "err", "--", 0 or -1.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/WashString.h"
#include "support/data/Json.h"

using data::DataManager;
using platform::Value;
using testsupport::J;

namespace {

// Resetting on both sides keeps a case from inheriting rows and from leaving rows behind for other
// tests in the same process. Cases that load nothing use plain TEST instead.
class ConfigTables : public ::testing::Test {
 protected:
  void SetUp() override { DataManager::reset(); }
  void TearDown() override { DataManager::reset(); }
};

TEST(ConfigCatalogue, NamesByTableType) {
  // The array has 36 slots, so 35 is the highest table type; slot 0 carries no name.
  EXPECT_EQ(DataManager::T_ARR.size() - 1, 35u);
  EXPECT_EQ(DataManager::tableName(1), "hero_skill");
  EXPECT_EQ(DataManager::tableName(4), "base_item");
  EXPECT_EQ(DataManager::tableName(25), "yb_cost_times");
  EXPECT_EQ(DataManager::tableName(34), "t_vip_times");
  EXPECT_EQ(DataManager::tableName(35), "shenqi_list");
  // Gaps in the numbering and values outside the array, negative ones included, must give an empty
  // name instead of reading out of bounds.
  for (int unnamed : {0, 9, 10, 11, 14, 22, 23, 26, 27, 28, 31, 32, 36, -1, 1000})
    EXPECT_TRUE(DataManager::tableName(unnamed).empty()) << unnamed;
}

TEST_F(ConfigTables, BaseItemByIdWithTextOnEitherSideAndCacheReset) {
  // Row 101 stores its id as text and is looked up by number; row 102 is the reverse. A strict
  // type comparison would miss both.
  DataManager::setConfigData("base_item", J(R"([{"id":"101","item_name":"a"},{"id":102,"item_name":"b"}])"));
  EXPECT_EQ(DataManager::getConfigDataById("base_item", 101).get("item_name").asString(), "a");
  EXPECT_EQ(DataManager::getConfigDataById("base_item", "102").get("item_name").asString(), "b");
  Value first = DataManager::getConfigDataById("base_item", "101");
  EXPECT_TRUE(DataManager::getConfigDataById("base_item", 101).sameRef(first));  // the stored row, no copy
  // Setting a table again replaces it whole. Row 101 was already looked up above, so a stale
  // lookup result would still show "a" here, and row 102 must be gone.
  DataManager::setConfigData("base_item", J(R"([{"id":101,"item_name":"new"}])"));
  EXPECT_EQ(DataManager::getConfigDataById("base_item", "101").get("item_name").asString(), "new");
  EXPECT_TRUE(DataManager::getConfigDataById("base_item", 102).isNullish());
  EXPECT_TRUE(DataManager::getConfigDataById("hero", 1).isNullish());
}

TEST(AttributeValueFormat, TruncatesToHundredthsWithoutBinaryLoss) {
  struct Case {
    double v;
    const char* shown;
  };
  // Values below 1 become percentages cut, not rounded, to two decimals, so 0.12345 gives 12.34%.
  // From 1 upward only the whole part is shown, so 1.9 gives "1". In doubles 0.57 * 100 is
  // slightly under 57, and cutting that product directly would show 56.99%.
  const Case cases[] = {{0.57, "57%"},   {0.29, "29%"},  {0.07, "7%"},     {0.05, "5%"},    {0.0525, "5.25%"},
                        {0.12345, "12.34%"}, {0.1, "10%"}, {0.9999, "99.99%"}, {0, "0%"},      {120, "120"},
                        {1, "1"},        {1.9, "1"},     {300.5, "300"}};
  for (const auto& c : cases) EXPECT_EQ(data::formatAttributeValue(c.v), c.shown) << c.v;
  // Every four-place fraction shows its own digits.
  for (int i = 1; i < 10000; ++i) {
    // Left-pads to four places: i = 5 becomes "0.0005" and must show "0.05%", while i = 1250
    // becomes "0.1250" and must show "12.5%". The value goes in as text, so this also covers text
    // input.
    std::string text = "0." + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i);
    std::string expect = platform::numberToText(i / 100.0) + "%";
    // ASSERT stops at the first mismatch; EXPECT could print thousands of failures from this loop.
    ASSERT_EQ(data::formatAttributeValue(text), expect) << text;
  }
}

TEST_F(ConfigTables, WashDecoders) {
  // Entries are split by ";" and their fields by ":" in the order id, val, color, max. The text
  // after "|" is a bag id that is copied into both entries. val and max are run through the
  // percentage format, so 0.05 becomes "5%" and 120 stays "120".
  Value entries = DataManager::getWashDataByData("3:0.05:2:0.1;1:120:4:300|57");
  ASSERT_EQ(entries.size(), 2u);
  // Comparing the serialized text pins the key order and the string type of the values as well as
  // their content.
  EXPECT_EQ(platform::json::stringify(entries),
            R"([{"bag_id":"57","id":"3","val":"5%","color":"2","max":"10%"},)"
            R"({"bag_id":"57","id":"1","val":"120","color":"4","max":"300"}])");
  // Without a "|" part the bag_id key is left out altogether, not set to an empty value.
  EXPECT_EQ(platform::json::stringify(DataManager::getWashDataByData("2:0.57:1:0.6")),
            R"([{"id":"2","val":"57%","color":"1","max":"60%"}])");
  EXPECT_TRUE(DataManager::getWashDataByData("0").empty());
  EXPECT_TRUE(DataManager::getWashDataByData(Value()).empty());

  // Looking up by bag id reports "nothing to show" as null, whether identify is "0", the column is
  // absent or the row does not exist. The direct decoder above returns an empty list for such
  // input.
  DataManager::setData("bag_data", J(R"([{"id":5,"identify":"0"},{"id":6,"identify":"7:0.29:3:0.5|6"},{"id":7}])"));
  EXPECT_TRUE(DataManager::getWashDataById(5).isNull());
  EXPECT_TRUE(DataManager::getWashDataById(7).isNull());
  EXPECT_TRUE(DataManager::getWashDataById(99).isNull());
  // This route yields just id, val and color: the fourth field 0.5 and the "|6" suffix in the
  // stored string do not reach the result.
  EXPECT_EQ(platform::json::stringify(DataManager::getWashDataById("6")), R"([{"id":"7","val":"29%","color":"3"}])");
}

TEST_F(ConfigTables, GemDecoders) {
  // Item 300 has its level at the end of its name and the decoder moves it to the front, dropping
  // the word for gem. Item 301 has no such shape, so its name passes through unchanged.
  DataManager::setConfigData("base_item", J(R"([{"id":300,"item_name":"攻击宝石1级"},{"id":301,"item_name":"玉石"}])"));
  EXPECT_TRUE(DataManager::getGemDataByData("0").empty());
  // Gem values keep their raw text, so 0.05 is not turned into 5% as in the wash decoder. Gem 999
  // has no base_item row and still produces an entry, with an empty name.
  EXPECT_EQ(platform::json::stringify(DataManager::getGemDataByData("91:0.05:300;92:40:301;5:1:999")),
            R"([{"id":"91","val":"0.05","gemId":"300","gemName":"1级攻击"},)"
            R"({"id":"92","val":"40","gemId":"301","gemName":"玉石"},)"
            R"({"id":"5","val":"1","gemId":"999","gemName":""}])");
  DataManager::setData("bag_data", J(R"([{"id":1,"inlay_attr":"0"},{"id":2,"inlay_attr":"91:0.05:300"}])"));
  EXPECT_TRUE(DataManager::getGemDataById(1).isNull());
  EXPECT_EQ(DataManager::getGemDataById(2).size(), 1u);
}

TEST_F(ConfigTables, YbCostTimes) {
  // Type 3 gets prices for uses 1 to 20, rising from 10 to 200, all stored as text. The extra type
  // 2 row has times 0 and is the one found when the time argument is omitted.
  Value rows = Value::array();
  for (int t = 1; t <= 20; ++t)
    rows.push(Value::object({{"cost_type", "3"}, {"times", std::to_string(t)}, {"cost_yb", std::to_string(t * 10)}}));
  rows.push(J(R"({"cost_type":2,"times":0,"cost_yb":"5"})"));
  DataManager::setConfigData("yb_cost_times", rows);
  EXPECT_EQ(DataManager::getCostNumByTypeAndTime(3, 1), "10");
  EXPECT_EQ(DataManager::getCostNumByTypeAndTime("3", "20"), "200");
  // Use 21 lies past the last row; the lookup returns text, so a miss is the word "err" and not a
  // number.
  EXPECT_EQ(DataManager::getCostNumByTypeAndTime(3, 21), "err");
  EXPECT_EQ(DataManager::getCostNumByTypeAndTime(2), "5");
  // Counts what is left: the highest use for type 3 is 20, and after 18 there are 2 more.
  EXPECT_EQ(DataManager::getTimesByTypeAndTime(3, 18), 2);
  DataManager::reset();
  EXPECT_EQ(DataManager::getCostNumByTypeAndTime(3, 1), "err");
}

TEST_F(ConfigTables, StrengthenCost) {
  // Both rows match id 1 and level 5, one with numbers and one with text, so the cases can tell
  // which of two duplicates wins.
  DataManager::setConfigData("equ_strengthen", J(R"([
      {"strengthen_id":1,"lv":5,"cost":"100","tp1_cost":"1","tp2_cost":"2","tp3_cost":"3"},
      {"strengthen_id":"1","lv":"5","cost":"150","tp1_cost":"11","tp2_cost":"12","tp3_cost":"13"}])"));
  EXPECT_EQ(DataManager::getStrongCost(1, 5), "150");  // the last matching row
  // The fourth argument selects the tp column, here tp3_cost. A fourth column does not exist, and
  // that miss gives the same "--" as a missing row.
  EXPECT_EQ(DataManager::getStrongCost("1", "5", 1, 3), "13");
  EXPECT_EQ(DataManager::getStrongCost(1, 5, 1, 4), "--");
  EXPECT_EQ(DataManager::getStrongCost(1, 6), "--");
  EXPECT_EQ(DataManager::getStrongCost(2, 5, 1, 1), "--");
}

TEST_F(ConfigTables, PawnLookups) {
  // The argument is the number of pawns already made, so the price comes from the next row: 0
  // reads pawn_times 1, and 2 reads pawn_times 3. Counts beyond the table, such as 50, stay at the
  // last price.
  DataManager::setConfigData("pawn_cost", J(R"([{"pawn_times":1,"cost":0},{"pawn_times":2,"cost":"10"},{"pawn_times":3,"cost":"20"}])"));
  EXPECT_EQ(DataManager::getHockCostByTime(0), 0);
  EXPECT_EQ(DataManager::getHockCostByTime("1"), 10);
  EXPECT_EQ(DataManager::getHockCostByTime(2), 20);
  EXPECT_EQ(DataManager::getHockCostByTime(50), 20);

  // Level 5 sits after the row whose id equals the row count (3); the level match wins.
  DataManager::setConfigData("pawn_money", J(R"([{"id":1,"level":1,"money":100},{"id":3,"level":9,"money":900},
                                               {"id":2,"level":"5","money":"500"}])"));
  EXPECT_EQ(DataManager::getHockSliverByLevel(5), 500);
  // No row has level 7, so the lookup falls back to the row whose id equals the row count, 3,
  // which holds 900.
  EXPECT_EQ(DataManager::getHockSliverByLevel(7), 900);
  DataManager::reset();
  EXPECT_EQ(DataManager::getHockSliverByLevel(7), 0);
  EXPECT_EQ(DataManager::getHockCostByTime(0), 0);
}

TEST_F(ConfigTables, VisitHeroesAndRolls) {
  DataManager::setConfigData("hero", J(R"([{"id":1,"hero_name":"a"},{"id":2},{"id":3},{"id":4}])"));
  // Hero 1 needs 30, hero 2 needs 31 and hero 3 needs 0. Hero 4 appears twice, so the lookups
  // further down can show which duplicate each of them takes.
  DataManager::setConfigData("recruit_hero", J(R"([
      {"hero_id":1,"recruit_id":1,"recruit_need_lv":"30"},
      {"hero_id":2,"recruit_id":2,"recruit_need_lv":31},
      {"hero_id":3,"recruit_id":1,"recruit_need_lv":0},
      {"hero_id":4,"recruit_id":"1","recruit_need_lv":5},
      {"hero_id":4,"recruit_id":"1","recruit_need_lv":6,"tag":"last"}])"));
  // The result is indexed by recruit_id, so slot 0 stays undefined. Heroes are shown one level
  // early: at 29 a need of 30 passes and 31 does not. Hero 3 is left out because its need is 0,
  // which leaves hero 1 and both rows of hero 4.
  Value at29 = DataManager::getCanShowVisitHero(29);
  ASSERT_EQ(at29.size(), 2u);
  EXPECT_TRUE(at29.at(0).isUndefined());
  ASSERT_EQ(at29.at(1).size(), 3u);
  EXPECT_EQ(at29.at(1).at(0).get("heroData").get("hero_name").asString(), "a");
  EXPECT_EQ(at29.at(1).at(1).get("recruitData").get("hero_id").toInt(), 4);
  // At 30 the limit is 31, so hero 2 joins and the list grows to reach slot 2.
  Value at30 = DataManager::getCanShowVisitHero("30");
  ASSERT_EQ(at30.size(), 3u);
  EXPECT_EQ(at30.at(2).size(), 1u);

  // The two lookups resolve the duplicate differently: the whole row comes from the last match,
  // the needed level from the first.
  EXPECT_EQ(DataManager::getRecruitDataByHeroId("4").get("tag").asString(), "last");
  EXPECT_EQ(DataManager::getNeedLvByHeroId(4), 5);
  EXPECT_EQ(DataManager::getNeedLvByHeroId(99), -1);

  // Here the limit is the role's level plus 100. With level 10, hero 1 at 110 stays and hero 2 at
  // 111 is dropped; hero 99 has no recruit row and is kept.
  DataManager::setData("role_data", J(R"({"level":"10"})"));
  DataManager::setConfigData("roll", J(R"([{"id":2,"hero_ids":"1;2;99"},{"id":2,"hero_ids":"3"},
                                          {"id":"1","hero_ids":"4;"},{"id":3,"hero_ids":""}])"));
  DataManager::setConfigData("recruit_hero", J(R"([{"hero_id":1,"recruit_need_lv":110},{"hero_id":2,"recruit_need_lv":111}])"));
  // Roll 3 is not asked for. The second row with id 2 adds nothing, so hero 3 is absent, and each
  // list is padded with zeros to six places.
  Value rolls = DataManager::getShowRollHero("1,2");
  ASSERT_EQ(rolls.size(), 3u);
  EXPECT_EQ(platform::json::stringify(rolls.at(2)), "[1,99,0,0,0,0]");
  EXPECT_EQ(platform::json::stringify(rolls.at(1)), "[4,0,0,0,0,0]");
}

TEST_F(ConfigTables, Crafting) {
  DataManager::setConfigData("base_item", J(R"([{"id":10,"equ_type":1,"equ_position":0},
      {"id":11,"equ_type":"1","equ_position":2},{"id":12,"equ_type":2,"equ_position":2}])"));
  // Item 11 has two recipes, at levels 20 and 40. Item 13 has no base_item row, and item 12 is of
  // another equipment type.
  DataManager::setConfigData("equ_synthesize", J(R"([
      {"item_id":10,"level":10,"material_1":501,"number_1":3,"material_2":502,"number_2":"4"},
      {"item_id":11,"level":"20","material_1":501,"number_1":0,"material_2":502,"number_2":1},
      {"item_id":12,"level":10},{"item_id":13,"level":1},{"item_id":11,"level":40}])"));
  DataManager::setData("bag_data", J(R"([{"id":1,"item_id":501,"num":5},{"id":2,"item_id":"501","num":"2"},
                                         {"id":3,"item_id":502,"num":10}])"));
  // Stacks of one material are added up: 501 gives 5 + 2 = 7, enough for 2 at 3 each, and 502
  // gives 10, enough for 2 at 4 each. The scarcer material sets the result.
  EXPECT_EQ(DataManager::getNumFromMakeDataByItemId(10), 2);
  // A required number of 0 makes the result 0, although 502 alone would allow 10; it must not end
  // in a division by zero.
  EXPECT_EQ(DataManager::getNumFromMakeDataByItemId(11), 0);
  EXPECT_EQ(DataManager::getNumFromMakeDataByItemId(77), 0);
  EXPECT_EQ(DataManager::getMakeDataByItemId("11").get("level").toInt(), 20);
  auto itemIds = [](const Value& list) {
    std::vector<int> out;
    for (const auto& v : list.items()) out.push_back(v.get("item_id").toInt());
    return out;
  };
  // Position 0 means no filter on position, so item 11 at position 2 is included. The level 20
  // recipe precedes the level 10 one, and the level 40 recipe is out of reach. The extra
  // parentheses keep the macro from splitting the braces at their comma.
  EXPECT_EQ(itemIds(DataManager::getCanMakeEquipByLvPosAndType(30, 0, 1)), (std::vector<int>{11, 10}));
  EXPECT_EQ(itemIds(DataManager::getCanMakeEquipByLvPosAndType(30, 2, 1)), (std::vector<int>{11}));
  EXPECT_EQ(itemIds(DataManager::getCanMakeEquipByLvPosAndType(15, 0, 1)), (std::vector<int>{10}));
}

TEST_F(ConfigTables, SmallLookups) {
  // The second row mixes a text level with a text attr, and both fields have to match at once.
  DataManager::setConfigData("perceptions", J(R"([{"level":1,"attr":2,"v":"a"},{"level":"1","attr":"3","v":"b"}])"));
  EXPECT_EQ(DataManager::getPerceptionsByLevelAndAttr("1", 3).get("v").asString(), "b");
  EXPECT_TRUE(DataManager::getPerceptionsByLevelAndAttr(2, 3).isNullish());
  DataManager::setConfigData("gest_exp", J(R"([{"gest_id":"500","level":2,"exp":30}])"));
  EXPECT_EQ(DataManager::getGestConfigDataByIdAndLevel(500, "2").get("exp").toInt(), 30);
  DataManager::setConfigData("user_title", J(R"([{"id":1},{"id":"1"},{"id":2}])"));
  // Returns a list of matching rows, not a single one, so ids 1 and "1" both count.
  EXPECT_EQ(DataManager::getTitleConfigDataById(1).size(), 2u);
  EXPECT_EQ(DataManager::getAllTitleConfig().size(), 3u);
  DataManager::setConfigData("gem_synthesize", J(R"([{"gem_id":300,"next_gem_id":301},{"gem_id":"300","next_gem_id":302}])"));
  // With two rows for gem 300 the later one wins, giving 302.
  EXPECT_EQ(DataManager::getNextMergeDataByItemId(300).get("next_gem_id").toInt(), 302);
  EXPECT_TRUE(DataManager::getNextMergeDataByItemId(1).isNull());
  DataManager::setConfigData("faction_practice", J(R"([{"faction_id":1},{"faction_id":2},{"faction_id":"1"}])"));
  EXPECT_EQ(DataManager::getSideLearnDataBySideId(1).size(), 2u);
}

}  // namespace
