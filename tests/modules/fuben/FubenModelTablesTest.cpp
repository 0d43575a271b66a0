/*
 * Feeds hand-written table replies to FubenModel and reads the typed rows back, then checks which
 * parts survive dispose(). The replies mix numbers and numeric text for the same kinds of field,
 * since the parsers have to accept both. The two tests share the singleton and its tables are not
 * emptied between them, so rows loaded by one can still be there in the other.
 */
#include <gtest/gtest.h>

#include "modules/fuben/model/FubenModel.h"
#include "support/data/Json.h"

using modules::fuben::FubenModel;
using testsupport::J;

namespace {

// Wraps rows written as JSON in the reply envelope the parsers read, with the table type beside
// them.
platform::Value table(int type, const char* rows) {
  return platform::Value::object({{"data", platform::Value::object({{"table_type", type}, {"table", J(rows)}})}});
}

TEST(FubenModelTables, ParsesTheFourTablesAndMergesById) {
  auto& m = FubenModel::getInstance();
  m.parseChapterData(table(26, R"([{"large_map_id":"1","large_map_name":"第一章"},{"large_map_id":2,"large_map_name":3}])"));
  EXPECT_EQ(m.ChapterDB.at(1)->name, "第一章");
  EXPECT_EQ(m.ChapterDB.at(2)->name, "3");  // a number becomes its text

  // The ids come as text and must be ints afterwards, while map_ico stays text. An empty drop text
  // stays an empty award.
  m.parseMapData(table(27, R"([{"map_id":"11","large_map_id":"1","prev_map":0,"next_map":"12","map_ico":"2",
      "map_name":"竹林","difficult_drop":"","normal_drop":"101:1","pass_award":"102:2"}])"));
  auto map = m.MapDB.at(11);
  EXPECT_EQ(map->chapterId, 1);
  EXPECT_EQ(map->nextMap, 12);
  EXPECT_EQ(map->mapIco, "2");
  EXPECT_EQ(map->awardHard, "");
  EXPECT_EQ(map->awardPass, "102:2");

  // The second row leaves most fields out and must still load. Its level "12a" gives 0 and not 12,
  // so text that is only partly a number is refused as a whole.
  m.parseNpcData(table(28, R"([{"node_id":"101","map_id":11,"node_floor":"3","node_img":"boss1","node_color":2,
      "node_name":"竹林口","boss_name":"熊","boss_lv":"9","start_plot":"5","end_plot":0,"node_need_lv":"8",
      "vit_point":"6","node_difficult":0,"open_diffcult_node":"201","tj_skill_id":"7","costYB":"20"},
      {"node_id":201,"node_difficult":"1","boss_lv":"12a"}])"));
  auto npc = m.npc(101);
  ASSERT_TRUE(npc);
  EXPECT_EQ(npc->floor, 3);
  EXPECT_EQ(npc->nodeBg, "2");
  EXPECT_EQ(npc->npcName, "熊");
  EXPECT_EQ(npc->starPlot, 5);
  EXPECT_EQ(npc->difficultId, 201);
  EXPECT_EQ(npc->costYB, 20);
  EXPECT_EQ(m.npc(201)->difficult, 1);
  EXPECT_EQ(m.npc(201)->npcLv, 0);  // text that is not a number
  EXPECT_FALSE(m.npc(999));

  m.parseWordEvent(table(31, R"([{"id":"4","icon":"0","item_icon":"i4","npc_icon":"0","title":"问","detail":"答"}])"));
  EXPECT_EQ(m.WordEventDB.at(4)->item_icon, "i4");
  EXPECT_EQ(m.WordEventDB.at(4)->icon, "0");

  // A later table replaces rows of the same id and keeps the rest.
  m.parseChapterData(table(26, R"([{"large_map_id":1,"large_map_name":"新"}])"));
  EXPECT_EQ(m.ChapterDB.at(1)->name, "新");
  EXPECT_EQ(m.ChapterDB.count(2), 1u);
}

// Every run field is filled first, since a check for emptiness after dispose() would prove nothing
// on a field that had been empty before.
TEST(FubenModelTables, DisposeClearsTheRunButKeepsTheTables) {
  auto& m = FubenModel::getInstance();
  // Id 9 does not occur in the other test, so finding it at the end shows that this very row
  // survived.
  m.parseChapterData(table(26, R"([{"large_map_id":9,"large_map_name":"x"}])"));
  m.dataInit1 = true;
  m.mapId = 11;
  m.mapUserDB.set("11", J(R"({"map_id":11})"));
  m.npcUserDB.push(J(R"({"node_id":101})"));
  m.boxPickProps.push(J(R"({"item_id":1,"number":2})"));
  m.gridList.push(J(R"({"index":1})"));
  m.npcUserMode.set("11", J(R"({"101":1})"));
  m.dispose();
  EXPECT_FALSE(m.dataInit1);
  EXPECT_EQ(m.mapId, 0);
  EXPECT_TRUE(m.mapUserDB.empty());
  EXPECT_TRUE(m.npcUserDB.empty());
  EXPECT_TRUE(m.boxPickProps.empty());
  EXPECT_TRUE(m.gridList.empty());
  EXPECT_TRUE(m.npcUserMode.empty());
  EXPECT_EQ(m.ChapterDB.count(9), 1u);
}

}  // namespace
