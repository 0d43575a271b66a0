// A won story stage merges its map and node records into the stage progress on its first showing.
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/view/FightOverUI.h"
#include "support/fight/ResultFixture.h"

namespace {

using modules::chuangdang::ChuangdangModel;
using modules::fight::FightModel;
using platform::Value;
using testsupport::ResultTest;
using M = FightModel;

// The fields are text, "0" and "1" included, so the tests compare them through toText.
Value node(const char* id, const char* map, const char* pass = "0") {
  return Value::object({{"node_id", id}, {"map_id", map}, {"is_pass", pass}, {"pass_star", "0"}});
}
Value map(const char* id, const char* perfect = "0") { return Value::object({{"map_id", id}, {"is_perfect", perfect}}); }

// Runs the merge of award records into ChuangdangModel by showing the panel for a won battle.
// Every test starts from maps 1 and 2 and a node list for map 1 alone, with 101 passed and 102
// open, and 102 is the node just fought. What the merge did is read back from the map list, the
// node lists and newNodeId.
class StageProgressTest : public ResultTest {
 protected:
  void SetUp() override {
    ResultTest::SetUp();
    auto& s = ChuangdangModel::getInstance();
    // The progress model is a singleton, so both lists are set afresh for each test.
    s.openMapList = Value::array({map("1"), map("2")});
    s.gatewayList = Value::object({{"1", Value::array({node("101", "1", "1"), node("102", "1")})}});
  }
  // An undefined Value leaves its key out of the award altogether, which differs from passing an
  // empty list. newNodeId has to be set before showPanel, since the merge during the showing may
  // move it.
  void win(const Value& mapInfo, const Value& nodeInfo, const char* from = M::FROM_NORMAL) {
    Value a = award(1);
    if (!mapInfo.isUndefined()) a.set("mapInfo", mapInfo);
    if (!nodeInfo.isUndefined()) a.set("nodeInfo", nodeInfo);
    setBattle(from, 1, a);
    FightModel::getInstance().newNodeId = 102;
    showPanel();
  }
  std::vector<std::string> ids(const Value& list, const char* key) {
    std::vector<std::string> out;
    for (const auto& r : list.items()) out.push_back(r[key].toText());
    return out;
  }
};

// Record 102 replaces the old one at index 1 and 103 is appended. As map 1 already had a list, the
// selection moves from 102 to 103.
TEST_F(StageProgressTest, NewNodeOnAKnownMapBecomesTheSelectedNode) {
  win(Value(), Value::array({node("102", "1", "1"), node("103", "1")}));
  const auto& s = ChuangdangModel::getInstance();
  EXPECT_EQ(ids(s.gatewayList["1"], "node_id"), (std::vector<std::string>{"101", "102", "103"}));
  EXPECT_EQ(s.gatewayList["1"][1]["is_pass"].toText(), "1");
  EXPECT_EQ(FightModel::getInstance().newNodeId, 103);
}

// Map 3 has no node list yet, so 301 starts one. In this case the selection stays on 102, the node
// fought.
TEST_F(StageProgressTest, FirstNodeOfANewMapMakesAListAndKeepsTheFoughtNode) {
  win(Value::array({map("3")}), Value::array({node("102", "1", "1"), node("301", "3")}));
  const auto& s = ChuangdangModel::getInstance();
  EXPECT_EQ(ids(s.gatewayList["3"], "node_id"), (std::vector<std::string>{"301"}));
  EXPECT_EQ(FightModel::getInstance().newNodeId, 102);
  EXPECT_EQ(ids(s.openMapList, "map_id"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(StageProgressTest, MapsReplaceInPlaceAndAppendInKeyOrder) {
  // The records 5, 2, 4, 5 come down to the keys 5, 2, 4. Map 2 is known and is replaced at index
  // 1; 5 and 4 are new and go to the end, giving 1, 2, 5, 4.
  win(Value::array({map("5"), map("2", "1"), map("4"), map("5", "1")}), Value());
  const auto& s = ChuangdangModel::getInstance();
  EXPECT_EQ(ids(s.openMapList, "map_id"), (std::vector<std::string>{"1", "2", "5", "4"}));
  EXPECT_EQ(s.openMapList[1]["is_perfect"].toText(), "1");
  // A later record of one id wins, at the key's first place.
  EXPECT_EQ(s.openMapList[2]["is_perfect"].toText(), "1");
}

TEST_F(StageProgressTest, NothingChangesWithoutRecordsOrWithWrongShapesOrOnAReplay) {
  // A clone, so that a merge changing the list in place would still show as a difference.
  const Value before = ChuangdangModel::getInstance().gatewayList.clone();
  struct Case {
    const char* name;
    Value maps, nodes;
  };
  const std::vector<Case> cases = {{"none", Value(), Value()},
                                   {"empty", Value::array(), Value::array()},
                                   {"not lists", Value(7), Value("103")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    win(c.maps, c.nodes);
    const auto& s = ChuangdangModel::getInstance();
    EXPECT_EQ(ids(s.openMapList, "map_id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ids(s.gatewayList["1"], "node_id"), ids(before["1"], "node_id"));
    EXPECT_EQ(FightModel::getInstance().newNodeId, 102);
  }
  // Only a story stage's first showing merges.
  win(Value::array({map("9")}), Value::array({node("104", "1")}), M::FROM_SHILIANTA);
  // The battle's records are still in the model. Now the origin would allow a merge, and the
  // replay flag has to hold it back.
  FightModel::getInstance().from = M::FROM_NORMAL;
  FightModel::getInstance().isReplay = true;
  showPanel();
  EXPECT_EQ(ChuangdangModel::getInstance().openMapList.size(), 2u);
  EXPECT_EQ(FightModel::getInstance().newNodeId, 102);
}

}  // namespace
