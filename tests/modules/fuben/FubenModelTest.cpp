/*
 * Drives FubenModel with replies shaped like the server's and checks the run it builds: the 25
 * cells, picked items, progress, node records, floor style and lookups. The fixture loads small
 * map and node tables first, because style, chapter and twin are found through them. The trace
 * channel is captured as well, since repaired or unknown input is expected to leave a trace
 * instead of failing. The model is one shared instance, so each test starts from a reset state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/util/Trace.h"
#include "support/data/BusRecorder.h"
#include "support/data/Json.h"

using modules::fuben::FubenModel;
using platform::Value;
using testsupport::J;

namespace {

Value table(int type, const char* rows) {
  return Value::object({{"data", Value::object({{"table_type", type}, {"table", J(rows)}})}});
}

// Cells 1..25 of dataType 0, in the wire form, as a list to edit.
Value wireCells() {
  // Index is sent as text and counts from 1, so the cell with index "5" is at position 4. Tests
  // edit cells by position.
  Value list = Value::array();
  for (int i = 1; i <= 25; ++i)
    list.push(Value::object({{"index", std::to_string(i)}, {"type", 0}, {"dataType", 0}, {"lattice_type", 0},
                             {"status", 0}, {"exp", 0}, {"val", 0}}));
  return list;
}

// Builds a floor reply around the given cells. Ids and floor in the extra JSON win over the
// defaults, but the cell list is written last and replaces any given there.
Value floorReply(const Value& cells, int node = 11, const char* extra = "{}") {
  Value data = J(extra);
  if (!data.has("node_id")) data.set("node_id", node);
  if (!data.has("map_id")) data.set("map_id", 1);
  if (!data.has("floor")) data.set("floor", 1);
  data.set("nodeFloorInfo", cells);
  return Value::object({{"data", data}});
}

// Resets the model, loads the tables and records what is traced on the "fuben" channel. The
// previous sink and switch are put back afterwards.
class FubenModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.dispose();
    // dispose() keeps the tables and the floor style, so both are cleared by hand; otherwise one
    // test's style would decide whether the next sees a change.
    m.NpcDB.clear();
    m.MapDB.clear();
    m.npcNodeBg.clear();
    m.npcNodeBgOld.clear();
    m.npcNodeIsChange = false;
    // Maps 1 and 3 share chapter 2, and the chapters do not follow the map order, which lets the
    // chapter lookup show that it sorts and drops repeats.
    m.parseMapData(table(27, R"([{"map_id":1,"large_map_id":2},{"map_id":2,"large_map_id":1},
        {"map_id":3,"large_map_id":2},{"map_id":4,"large_map_id":5}])"));
    // Node 11 has the hard twin 12, and 13 has no twin but another style. Node 21 is on another
    // map with the same style as 11.
    m.parseNpcData(table(28, R"([{"node_id":11,"map_id":1,"node_color":"1","node_difficult":0,"open_diffcult_node":12},
        {"node_id":12,"map_id":1,"node_color":"1","node_difficult":1},
        {"node_id":13,"map_id":1,"node_color":"3","node_difficult":"0"},
        {"node_id":21,"map_id":2,"node_color":"1","node_difficult":0}])"));
    traces.clear();
    // The sink gets views, so each message is copied into a string of its own.
    old = platform::Trace::setSink([this](std::string_view ch, std::string_view msg) {
      if (ch == "fuben") traces.emplace_back(msg);
    });
    wasOn = platform::Trace::enabled();
    platform::Trace::setEnabled(true);
  }
  void TearDown() override {
    // The sink captures this fixture and must be replaced before the fixture is destroyed.
    platform::Trace::setSink(old);
    platform::Trace::setEnabled(wasOn);
    m.dispose();
  }
  FubenModel& m = FubenModel::getInstance();
  std::vector<std::string> traces;
  platform::Trace::Sink old;
  bool wasOn = false;
};

// The data type decides where a cell's wire value ends up. Types 5 and 7 put it in "data", type 4
// in "player", and in both cases "val" is 0; type 1 keeps a number in "val", turning the text "50"
// into 50.
TEST_F(FubenModelTest, CellsTakeTheirContentByDataType) {
  Value cells = wireCells();
  cells[0].set("dataType", 5), cells[0].set("val", "3:1");
  cells[1].set("dataType", 4), cells[1].set("val", J(R"({"user_id":7,"user_name":"甲"})"));
  cells[2].set("dataType", 1), cells[2].set("val", 50);
  cells[3].set("dataType", 1), cells[3].set("val", "50");
  cells[4].set("dataType", 7), cells[4].set("val", J(R"({"list":[1],"sum_times":3,"times":1})"));
  cells[5].set("dataType", 1), cells[5].set("val", true);
  ASSERT_TRUE(m.parseGrid(floorReply(cells)));
  const Value g = m.gridList;
  EXPECT_EQ(g[0]["val"].toInt(), 0);
  EXPECT_EQ(g[0]["data"].toText(), "3:1");
  EXPECT_FALSE(g[0].has("player"));
  EXPECT_EQ(g[1]["player"]["user_name"].toText(), "甲");
  EXPECT_EQ(g[1]["val"].toInt(), 0);
  for (int i : {2, 3}) {
    EXPECT_EQ(g[i]["val"].toInt(), 50) << i;
    EXPECT_TRUE(g[i]["val"].isNumber());
    EXPECT_FALSE(g[i].has("data"));
    EXPECT_FALSE(g[i].has("player"));
  }
  EXPECT_EQ(g[4]["data"]["sum_times"].toInt(), 3);
  EXPECT_EQ(g[5]["val"].toInt(), 0);  // neither number, text nor record
  EXPECT_FALSE(g[5].has("player"));
  // Exactly the cell table's fields, isLight dark.
  std::vector<std::string> keys = g[2].keys();
  // Compares names and order, so an extra field, or an absent "data" or "player" added as an empty
  // one, would fail too.
  EXPECT_EQ(keys, (std::vector<std::string>{"index", "gridType", "dataType", "lattice", "status", "val", "exp", "isLight"}));
}

TEST_F(FubenModelTest, CellsInAnyOrderStandByIndex) {
  Value cells = wireCells();
  std::reverse(cells.mutableItems()->begin(), cells.mutableItems()->end());
  // After the reversal these positions hold indexes 22 and 8. Swapping them makes the order more
  // than a plain reversal, so merely turning the list round would not pass.
  std::swap((*cells.mutableItems())[3], (*cells.mutableItems())[17]);
  m.parseGrid(floorReply(cells));
  ASSERT_EQ(m.gridList.size(), 25u);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(m.gridList[i]["index"].toInt(), i + 1);
  EXPECT_TRUE(traces.empty());
}

// Whatever is wrong with the list, the result has 25 cells with indexes 1 to 25, and a place
// nobody filled gets an empty closed cell. Each repair has to leave a trace.
TEST_F(FubenModelTest, AFloorIsAlwaysTwentyFiveCellsInPlace) {
  struct Case {
    const char* what;
    std::function<Value()> cells;
    int emptyAt;  // position of an empty closed cell, -1 none
  };
  // Cells are built by a function, so no case sees another's edits. With index 11 changed to 26 or
  // "x", for example, position 10 is the one left empty.
  const std::vector<Case> cases = {
      {"24 cells", [] { Value c = wireCells(); c.removeAt(23); return c; }, 23},
      {"a repeated index (the first kept)",
       [] {
         Value c = wireCells();
         // Cell 24 now claims index 5, so position 23 has no cell left.
         c[23].set("index", 5);
         c[4].set("exp", 9);
         c[23].set("exp", 1);
         return c;
       },
       23},
      {"an index 26", [] { Value c = wireCells(); c[10].set("index", 26); return c; }, 10},
      {"an index \"x\"", [] { Value c = wireCells(); c[10].set("index", "x"); return c; }, 10},
      {"nodeFloorInfo an object", [] { return J(R"({"1":{"index":1}})"); }, 0},
  };
  for (const auto& c : cases) {
    traces.clear();
    m.parseGrid(floorReply(c.cells()));
    ASSERT_EQ(m.gridList.size(), 25u) << c.what;
    for (int i = 0; i < 25; ++i) EXPECT_EQ(m.gridList[i]["index"].toInt(), i + 1) << c.what;
    const Value empty = m.gridList[c.emptyAt];
    for (const char* f : {"gridType", "dataType", "lattice", "status", "val", "exp", "isLight"})
      EXPECT_EQ(empty[f].toInt(), 0) << c.what << " " << f;
    EXPECT_FALSE(traces.empty()) << c.what;
  }
  // The repeated index kept its first entry.
  Value c = wireCells();
  // The later cell with index 5 keeps exp 0, so reading 9 shows that the first one won.
  c[4].set("exp", 9);
  c[23].set("index", 5);
  m.parseGrid(floorReply(c));
  EXPECT_EQ(m.gridList[4]["exp"].toInt(), 9);
}

// The reply's item list is an object of id to count; the model turns it into records with numeric
// counts. Adding an item with a known id raises its count, and an unknown id gets a new record.
TEST_F(FubenModelTest, ItemListGivesPickedPropsAndAddingMerges) {
  m.parseGrid(floorReply(wireCells(), 11, R"({"itemList":{"101":"2","205":1},"sum_money":"30","box_number":2,
      "upLevel":{"level":"9","curr_exp":"40","next_exp":"100"}})"));
  ASSERT_EQ(m.boxPickProps.size(), 2u);
  EXPECT_EQ(m.boxPickProps[0]["item_id"].toInt(), 101);
  EXPECT_EQ(m.boxPickProps[0]["number"].toInt(), 2);
  EXPECT_TRUE(m.boxPickProps[0]["number"].isNumber());
  EXPECT_EQ(m.boxPickProps[1]["number"].toInt(), 1);
  // The id comes as text and still matches the entry loaded from the reply: 2 + 1 = 3.
  m.addPropsToBox(J(R"({"item_id":"101","number":1})"));
  EXPECT_EQ(m.boxPickProps[0]["number"].toInt(), 3);
  Value fresh = J(R"({"item_id":300,"number":4})");
  m.addPropsToBox(fresh);
  fresh.set("number", 99);  // the caller's record is not the run's
  EXPECT_EQ(m.boxPickProps[2]["number"].toInt(), 4);
  EXPECT_EQ(m.silverNums, 30);
  EXPECT_EQ(m.boxNums, 2);
  EXPECT_TRUE(m.upLevel["curr_exp"].isNumber());
  EXPECT_EQ(m.upLevel["next_exp"].toInt(), 100);
  EXPECT_TRUE(m.upLevel["level"].isString());
}

TEST_F(FubenModelTest, NextFloorReplacesOnlyTheFloorAndCells) {
  m.parseGrid(floorReply(wireCells(), 11, R"({"sum_money":30,"box_number":2,"itemList":{"101":1},
      "upLevel":{"level":9,"curr_exp":1,"next_exp":2}})"));
  m.gridStatusRecord.set("3", 2);
  // Kept to check identity afterwards: the record must be the same one, not an equal copy.
  const Value up = m.upLevel;
  testsupport::BusRecorder rec({"30622"});
  Value next = wireCells();
  next[0].set("dataType", 1), next[0].set("val", 7);
  // Sent over the message bus instead of calling a parser, so this also covers the model's own
  // listener for 04033.
  core::MessageManager::dispatch("04033", Value::object({{"data", Value::object({{"floor", 2}, {"nodeFloorInfo", next}})}}));
  EXPECT_EQ(rec.count("30622"), 1);
  EXPECT_EQ(m.nowFloor, 2);
  EXPECT_EQ(m.gridList[0]["val"].toInt(), 7);
  EXPECT_EQ(m.silverNums, 30);
  EXPECT_EQ(m.boxNums, 2);
  EXPECT_EQ(m.boxPickProps.size(), 1u);
  EXPECT_TRUE(m.upLevel.sameRef(up));
  EXPECT_EQ(m.gridStatusRecord["3"].toInt(), 2);

  // A refusal, or a payload of the wrong shape, changes nothing.
  for (const Value& bad : {J(R"({"err":"no"})"), J(R"({"data":"x"})"), Value("text")}) {
    core::MessageManager::dispatch("04033", bad);
    EXPECT_EQ(m.nowFloor, 2);
    EXPECT_EQ(m.gridList[0]["val"].toInt(), 7);
  }
  // Still 1 after the three bad payloads: they neither change the floor nor announce one.
  EXPECT_EQ(rec.count("30622"), 1);
}

// Entries that are not records are skipped, so two of the three maps remain, and a node list given
// as text counts as empty. The cells are loaded only when is_exist is set.
TEST_F(FubenModelTest, ProgressLoadsTheRunOnlyWhenOneExists) {
  m.parseUserData(J(R"({"data":{"mapList":[{"map_id":"1"},"x",{"map_id":3}],"nodeList":"no","nodeData":{"is_exist":0}}})"));
  EXPECT_TRUE(m.dataInit1);
  EXPECT_TRUE(m.gridList.empty());
  EXPECT_EQ(m.mapUserDB.size(), 2u);
  EXPECT_TRUE(m.npcUserDB.empty());

  m.mapId = 2;
  // Takes just the payload out of a floor reply, because progress carries the run one level
  // deeper, under nodeData.
  Value run = floorReply(wireCells(), 11)["data"];
  run.set("is_exist", "1");
  run.set("map_id", "1");
  m.parseUserData(Value::object({{"data", Value::object({{"mapList", Value::array()}, {"nodeData", run}})}}));
  EXPECT_EQ(m.gridList.size(), 25u);
  EXPECT_EQ(m.mapId, 1);  // the run's map even when one was set
  EXPECT_EQ(m.npcId, 11);
}

// An empty list leaves the map at 0. With none set, map 2 is taken from the second list; after
// that a list naming only map 1 replaces the records but not the map.
TEST_F(FubenModelTest, NodeListSetsTheMapOnlyWhileNone) {
  m.parseUserNpc(J(R"({"data":{"nodeList":[]}})"));
  EXPECT_EQ(m.mapId, 0);
  m.parseUserNpc(J(R"({"data":{"nodeList":[{"node_id":11,"map_id":"1"},{"node_id":21,"map_id":"2"}]}})"));
  EXPECT_EQ(m.mapId, 2);
  m.parseUserNpc(J(R"({"data":{"nodeList":[{"node_id":11,"map_id":1}]}})"));
  EXPECT_EQ(m.mapId, 2);
  EXPECT_EQ(m.npcUserDB.size(), 1u);
}

// The old style is recorded only when the style really changes. Going from node 11 to 21 keeps "1"
// and clears the change flag, and going on to 13 moves "1" to the old style.
TEST_F(FubenModelTest, FloorStyleChangesOnlyWithAnotherStyle) {
  m.parseGrid(floorReply(wireCells(), 11));  // style "1"
  EXPECT_EQ(m.npcNodeBg, "1");
  EXPECT_TRUE(m.npcNodeIsChange);
  EXPECT_EQ(m.npcNodeBgOld, "");
  m.parseGrid(floorReply(wireCells(), 21));  // style "1" again
  EXPECT_FALSE(m.npcNodeIsChange);
  EXPECT_EQ(m.npcNodeBgOld, "");
  m.parseGrid(floorReply(wireCells(), 13));  // style "3"
  EXPECT_TRUE(m.npcNodeIsChange);
  EXPECT_EQ(m.npcNodeBg, "3");
  EXPECT_EQ(m.npcNodeBgOld, "1");
  traces.clear();
  // An unknown node leaves both styles as they were and is only traced.
  m.parseGrid(floorReply(wireCells(), 999));  // no configuration row
  EXPECT_EQ(m.npcNodeBg, "3");
  EXPECT_EQ(m.npcNodeBgOld, "1");
  EXPECT_FALSE(traces.empty());
}

TEST_F(FubenModelTest, Lookups) {
  m.mapId = 1;
  // Against map 1, 12 is dropped as hard, 21 as belonging to another map and 77 as having no table
  // row. The remaining two keep the order of the list, 13 before 11.
  m.parseUserNpc(J(R"({"data":{"nodeList":[{"node_id":"13"},{"node_id":12},{"node_id":21},{"node_id":77},{"node_id":11}]}})"));
  std::vector<int> simple;
  for (const auto& r : m.getSimpleNpc()) simple.push_back(r["node_id"].toInt());
  EXPECT_EQ(simple, (std::vector<int>{13, 11}));  // hard, other map and unknown nodes left out
  EXPECT_EQ(m.findDifficultNpcData(11)["node_id"].toInt(), 12);
  EXPECT_TRUE(m.findDifficultNpcData(13).isUndefined());
  EXPECT_EQ(m.findNpcData(13)["node_id"].toText(), "13");

  // The maps give chapters 2, 1, 2 and 5, returned sorted and without the repeat. Map 99 has no
  // table row and adds nothing.
  m.parseUserData(J(R"({"data":{"mapList":[{"map_id":3},{"map_id":2},{"map_id":1},{"map_id":4},{"map_id":99}]}})"));
  EXPECT_EQ(m.getOpenChapter(), (std::vector<int>{1, 2, 5}));
}

TEST_F(FubenModelTest, MergingANodeListReplacesInPlaceAndAppends) {
  m.mapId = 1;
  m.parseUserNpc(J(R"({"data":{"nodeList":[{"node_id":11,"map_id":1,"is_pass":0},{"node_id":13,"map_id":1}]}})"));
  // Text "11" matches the record stored with the number 11. The plain text and the record without
  // a node_id are skipped, so only node 21 is added and the list goes from 2 to 3.
  m.mergeNodeList(J(R"([{"node_id":"11","map_id":1,"is_pass":1},"text",{"map_id":2},{"node_id":21,"map_id":"2"}])"));
  ASSERT_EQ(m.npcUserDB.size(), 3u);
  EXPECT_EQ(m.npcUserDB[0]["is_pass"].toInt(), 1);
  EXPECT_EQ(m.npcUserDB[1]["node_id"].toInt(), 13);
  EXPECT_EQ(m.npcUserDB[2]["node_id"].toInt(), 21);
  // Unlike loading a list, a merge that appends a node of another map moves the current map even
  // when one is set.
  EXPECT_EQ(m.mapId, 2);
}

// dispose() ends the run's lists and the current map, but the floor style, the silver count and
// the new-log flag stay as they were.
TEST_F(FubenModelTest, DisposeKeepsTablesAndTheRunsLooks) {
  m.parseUserData(J(R"({"data":{"mapList":[{"map_id":1}],"nodeList":[{"node_id":11,"map_id":1}]}})"));
  m.parseGrid(floorReply(wireCells(), 13, R"({"sum_money":5})"));
  m.hasNewLog = true;
  m.dispose();
  EXPECT_FALSE(m.dataInit1);
  EXPECT_TRUE(m.gridList.empty());
  EXPECT_TRUE(m.npcUserDB.empty());
  EXPECT_TRUE(m.mapUserDB.empty());
  EXPECT_EQ(m.mapId, 0);
  EXPECT_TRUE(m.npc(11));
  EXPECT_EQ(m.npcNodeBg, "3");
  EXPECT_EQ(m.silverNums, 5);
  EXPECT_TRUE(m.hasNewLog);
  // Reset by hand, because dispose() in TearDown leaves the flag set for whichever test comes
  // next.
  m.hasNewLog = false;
}

}  // namespace
