// The map tab strip: the tab picked and scrolled to on opening, the opening stage handed on with
// the first selection only, and the selections that send nothing.
#include <gtest/gtest.h>

#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "support/chuangdang/StageFixture.h"
#include "support/data/BusRecorder.h"

namespace {

using platform::Value;
namespace cd = modules::chuangdang;

// Drives the tab strip and the stage carousel against queued server replies. Each test loads five
// maps through openFive, changes the selection by init, by a tap or by a dispatched
// MAP_GATEWAY_ASSIGN_ID, lets two frames pass, then reads tabs() and list(). Tab indexes count
// from 0 and map ids from 1, so tab 2 is map 3. Every tap on a tab follows a pressGap.
class StageTabStripTest : public testsupport::StageTest {
 protected:
  // Five maps of two stages each (ids 10 x map + 1 and + 2); map 3 perfect.
  void openFive(const Value& args) {
    // The three arrays stay open while the loop fills them; the closing brackets are added where
    // the replies are queued.
    std::string maps = "[", opened = "[", nodes = "[";
    for (int m = 1; m <= 5; ++m) {
      const std::string id = std::to_string(m), sep = m > 1 ? "," : "";
      maps += sep + R"({"id":")" + id + R"(","map_name":")" + id + R"(.图)" + id + R"(","word1":"","word2":"",)" +
              R"("pass_award":"0","normal_drop":"","difficult_drop":""})";
      opened += sep + R"({"map_id":")" + id + R"(","is_perfect":")" + (m == 3 ? "1" : "0") + R"(","is_receive":"0"})";
      // The comma is left out only for m = 1, n = 1, where m + n is 2, so the node array starts
      // cleanly.
      for (int n = 1; n <= 2; ++n)
        nodes += std::string(m + n > 2 ? "," : "") + R"({"map_id":")" + id + R"(","node_id":")" +
                 std::to_string(10 * m + n) + R"(","is_pass":"1","pass_star":"1"})";
    }
    (*server)->queueReply("07002", R"({"data":{"table":)" + maps + "]}}");
    (*server)->queueReply("04011", R"({"data":{"mapList":)" + opened + R"(],"nodeList":)" + nodes + "]}}");
    // Both replies have to be queued before entering, since entering is what asks for them.
    enter(args);
    ASSERT_TRUE(waitShown());
  }
  // A missing middle item, or one whose block is not 0, gives "none", so a failed comparison
  // prints a word instead of dereferencing null.
  std::string middleNode() const {
    auto m = list().middle();
    return m && m->block() == 0 ? m->nowData["node_id"].toText() : "none";
  }
};

TEST_F(StageTabStripTest, OpeningMapPicksItsTabAndScrollsByTheRule) {
  struct Case {
    Value args;
    int tab;
    double scroll;
  };
  // No map id and an id outside the five both fall back to the last tab.
  const Case cases[] = {
      {Value::object({{"mapId", 3}}), 2, 0},
      {Value::object({{"mapId", 4}}), 3, 286},
      {Value::object({{"mapId", 5}}), 4, 380},
      {Value(), 4, 380},
      {Value::object({{"mapId", 77}}), 4, 380},
  };
  openFive(Value());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    // The last three cases share tab 4; clearing the selection first keeps one case from passing
    // on the result of the one before.
    tabs().list->setSelectedIndex(-1);
    tabs().init(c.args);
    frames(2);
    EXPECT_EQ(tabs().list->selectedIndex(), c.tab);
    EXPECT_DOUBLE_EQ(tabs().list->horizontalScrollPosition(), c.scroll);
    EXPECT_EQ(list().mapId, c.tab + 1);
  }
  EXPECT_DOUBLE_EQ(tabs().list->maxHorizontalScrollPosition(), 380) << "the last tab's position lies in range";
}

TEST_F(StageTabStripTest, ScrollRuleTable) {
  // The rows for five tabs repeat the positions the live strip reaches above; the others try
  // shorter and longer strips.
  const struct {
    int n, i;
    double pos;
  } rows[] = {{2, 1, 0}, {5, 2, 0}, {5, 3, 286}, {5, 4, 380}, {8, 5, 672}, {8, 7, 959}};
  for (const auto& r : rows) EXPECT_DOUBLE_EQ(cd::CTopList::scrollFor(r.n, r.i), r.pos) << r.n << " " << r.i;
}

// Stage 21 is the first of map 2, which is not perfect and would otherwise centre on 22. Seeing 21
// first and 22 on the return shows that the argument was used once and then dropped.
TEST_F(StageTabStripTest, TheOpeningStageReachesTheCarouselWithTheFirstSelectionOnly) {
  openFive(Value::object({{"mapId", 2}, {"nodeId", 21}}));
  EXPECT_EQ(middleNode(), "21");
  pressGap();
  tapOn(tabs().list->rendererAt(0));
  frames(2);
  EXPECT_EQ(list().mapId, 1);
  EXPECT_EQ(middleNode(), "12") << "a later tap centres the map's last stage";
  pressGap();
  tapOn(tabs().list->rendererAt(1));
  frames(2);
  EXPECT_EQ(middleNode(), "22");
}

TEST_F(StageTabStripTest, SelectionsThatChangeNothingSendNothing) {
  openFive(Value::object({{"mapId", 3}}));
  // Recording starts after the opening, so the opening's own selection is not counted.
  testsupport::BusRecorder rec({events::ModuleMsgEvent::MAP_GATEWAY_LIST});
  pressGap();
  tapOn(tabs().list->rendererAt(2));
  frames(2);
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::MAP_GATEWAY_LIST), 0) << "a tap on the selected tab";
  core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_ASSIGN_ID, 3);
  frames(2);
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::MAP_GATEWAY_LIST), 0) << "\"30515\" for the selected map";
  // Its kept stage waits for the next selection: map 3 is perfect, so its first stage.
  pressGap();
  tapOn(tabs().list->rendererAt(1));
  frames(2);
  // Fatal on failure, because the last recorded event is read below.
  ASSERT_EQ(rec.count(events::ModuleMsgEvent::MAP_GATEWAY_LIST), 1);
  EXPECT_EQ(list().mapId, 2);
  EXPECT_EQ(rec.events.back().second.toInt(), 2);
}

TEST_F(StageTabStripTest, AssignPicksTheFirstStageOfAPerfectMapAndTheLastOtherwise) {
  openFive(Value::object({{"mapId", 1}}));
  core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_ASSIGN_ID, 3);
  frames(2);
  EXPECT_EQ(list().mapId, 3);
  EXPECT_EQ(middleNode(), "31");
  core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_ASSIGN_ID, 4);
  frames(2);
  EXPECT_EQ(middleNode(), "42");
  EXPECT_DOUBLE_EQ(tabs().list->horizontalScrollPosition(), 286);
}

}  // namespace
