/*
 * Checks the three stage caches, MapDB, GatewayDB and StoryDB, which turn table replies into typed
 * records keyed by id. Replies arrive either through MessageManager, where 07002 feeds maps and
 * 07003 feeds gateways, or by a direct call to parse. The map and gateway caches raise isParse and
 * send 30512 on the bus when a reply has been handled. The caches are singletons, so the fixture
 * empties them, along with DataManager, around each test.
 */
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "data/StoryDB.h"
#include "support/data/BusRecorder.h"
#include "support/data/Json.h"

using namespace data;
using testsupport::BusRecorder;
using testsupport::J;

namespace {

class StageTables : public ::testing::Test {
 protected:
  void SetUp() override {
    MapDB::getInstance().clear();
    GatewayDB::getInstance().clear();
    StoryDB::getInstance().clear();
    // Lowered by hand here, while the map and gateway flags are left to their clear(): the first
    // test expects GatewayDB::isParse to be false without setting it.
    StoryDB::isParse = false;
    DataManager::reset();
  }
  // Cleaning up takes the same steps as preparing, so both share one body.
  void TearDown() override { SetUp(); }
};

TEST_F(StageTables, RepliesOnTheBusFillTheCaches) {
  MapDB::getInstance();
  GatewayDB::getInstance();
  StoryDB::getInstance();
  BusRecorder bus({"30512"});
  core::MessageManager::dispatch("07002", J(R"({"data":{"table":[
      {"id":"3","map_name":"江南","word1":"烟雨","word2":"楼台","pass_award":"101:1","normal_drop":"102:2","difficult_drop":""}]}})"));
  EXPECT_TRUE(MapDB::isParse);
  // A map reply must not mark the gateways as loaded; each cache has its own flag.
  EXPECT_FALSE(GatewayDB::isParse);
  EXPECT_EQ(bus.count("30512"), 1);
  auto map = MapDB::getInstance().get(3);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->name, "江南");
  EXPECT_EQ(map->perfectAward, "101:1");
  EXPECT_EQ(map->hardAward, "");

  // Four rows produce three records: the last one repeats node 5, with the id as text, and
  // replaces the first, including its name and elite flag.
  core::MessageManager::dispatch("07003", J(R"({"data":{"table":[
      {"node_id":5,"map_id":"3","node_name":"a","is_elite":"1","first_pass_award":"1:1","first_pass_award1":"2:2",
       "pass_award":"3:3","pass_award1":"4:4","need_lv":"12","day_times":0},
      {"node_id":6,"is_elite":1},{"node_id":7,"is_elite":"2"},
      {"node_id":"5","map_id":3,"node_name":"later","is_elite":"0"}]}})"));
  EXPECT_EQ(bus.count("30512"), 2);
  auto& gates = GatewayDB::getInstance();
  ASSERT_TRUE(gates.get(5));
  EXPECT_EQ(gates.get(5)->name, "later");
  EXPECT_FALSE(gates.get(5)->isElite);
  EXPECT_TRUE(gates.get(6)->isElite);   // the number 1 reads as "1"
  // Elite is a match with "1", not a test for non-zero, so "2" is not elite.
  EXPECT_FALSE(gates.get(7)->isElite);
  EXPECT_EQ(gates.db.size(), 3u);
}

TEST_F(StageTables, AwardsDependOnTheRoleIdParity) {
  // The columns ending in 1 serve even role ids and the plain ones serve odd ids: role 10 gets
  // "even" and role 11 gets "odd".
  GatewayDB::getInstance().parse(J(R"({"data":{"table":[
      {"node_id":5,"first_pass_award":"odd","first_pass_award1":"even","pass_award":"p-odd","pass_award1":"p-even"}]}})"));
  auto g = GatewayDB::getInstance().get(5);
  EXPECT_EQ(g->firstAwardFor(10), "even");
  EXPECT_EQ(g->firstAwardFor(11), "odd");
  EXPECT_EQ(g->passAwardFor(12), "p-even");
  EXPECT_EQ(g->passAwardFor(13), "p-odd");
}

TEST_F(StageTables, PlotLinesKeepTableOrderAndARepeatReplacesThem) {
  // The first line has plot_order 2 and the second has 1, so sorting by that column would swap
  // them.
  const char* reply = R"({"data":{"table":[
      {"id":1,"plot_id":5,"plot_order":2,"talk_pos":"1","npc_name":"甲","npc_talk":"先","npc_ico":"12"},
      {"id":2,"plot_id":"5","plot_order":1,"talk_pos":"2","npc_name":"乙","npc_talk":"后","npc_ico":"0"},
      {"id":3,"plot_id":6,"plot_order":1}]}})";
  auto& story = StoryDB::getInstance();
  story.parse(J(reply));
  // Parsing the same reply twice must leave 2 lines for plot 5, not 4: a reply replaces the lines
  // of the plots it contains.
  story.parse(J(reply));
  ASSERT_EQ(story.getStory(5).size(), 2u);
  EXPECT_EQ(story.getStory(5)[0]->order, 2);
  EXPECT_EQ(story.getStory(5)[1]->order, 1);
  EXPECT_TRUE(story.getStory(5)[0]->speakerOnLeft());
  EXPECT_FALSE(story.getStory(5)[1]->speakerOnLeft());
  EXPECT_EQ(story.getStory(6).size(), 1u);
  EXPECT_TRUE(story.getStory(99).empty());

  // "0" stands for the main hero's head.
  DataManager::setData("hero_data", J(R"({"data":{"hero":[{"id":1,"hero_id":44,"is_main":0},{"id":2,"hero_id":"45","is_main":1}]}})"));
  EXPECT_EQ(StoryDB::headIdOf(*story.getStory(5)[1]), "45");
  EXPECT_EQ(StoryDB::headIdOf(*story.getStory(5)[0]), "12");
}

TEST_F(StageTables, MalformedRepliesStillMarkParsed) {
  BusRecorder bus({"30512"});
  // A reply without a table, or with text in its place, adds no maps but still raises the flag and
  // sends 30512, so code waiting for that event is not left hanging.
  MapDB::getInstance().parse(J("{}"));
  MapDB::getInstance().parse(J(R"({"data":{"table":"x"}})"));
  EXPECT_TRUE(MapDB::isParse);
  EXPECT_TRUE(MapDB::getInstance().db.empty());
  EXPECT_EQ(bus.count("30512"), 2);
}

}  // namespace
