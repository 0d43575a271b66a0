// The node path map on the dungeon bench: line pieces and markers by node count, the star total,
// markers of twins, taps, paging, the toggle and the one sweep window.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/CustomAssetManager.h"
#include "platform/anim/Juggler.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/npcmap/SaodangResult.h"
#include "modules/fuben/view/smallmap/FubenSmallMap.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"
#include "support/fuben/FubenBench.h"
#include "support/fuben/FubenReplies.h"
#include "support/net/Loopback.h"

using modules::fuben::FubenModel;
using modules::fuben::FubenSmallMap;
using platform::Value;
namespace fb = testsupport::fuben;

namespace {

// Runs the dungeon's path map inside the real module. Each test hands open() a set of node
// records, which go out as the "04030" reply; the test then reads the path's markers and line
// pieces, taps them or calls the map's own handlers. The FubenModel singleton is the shared state:
// tests edit it directly and call the map's open() again to have the change drawn. Sweep results
// arrive as pushed messages, and their windows are counted on the alert layer.
class FubenSmallMapTest : public fb::FubenBench {
 protected:
  FubenModel& model() { return FubenModel::getInstance(); }
  // The dungeon open on the path map of `map` with these node records.
  std::shared_ptr<FubenSmallMap> open(int map, const Value& nodes, std::vector<int> maps = {101, 102, 103}) {
    // The reply has to be queued before visit(), which enters the dungeon on it. If the visit
    // fails the result is null, so callers assert on it first.
    queue("04030", fb::progress(maps, nodes));
    if (!visit()) return nullptr;
    model().mapId = map;
    module()->openSmallMap(map);
    return ui()->smallMap();
  }
  // Gives ids 1101 to 1100 + n, all on map 103 and passed with one star: n = 10 ends at 1110.
  static Value pathNodes(int n) {
    Value list = Value::array();
    for (int i = 0; i < n; ++i) list.push(fb::nodeRecord(1101 + i, 103, 1, 1));
    return list;
  }
  // The cast yields null for other alerts, so each child adds 1 only when it is a sweep window.
  int windows() {
    int n = 0;
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      n += std::dynamic_pointer_cast<modules::fuben::SaodangResult>(layer->getChildAt(i)) != nullptr;
    return n;
  }
};

TEST_F(FubenSmallMapTest, TenNodesDrawNineLinesAndTheNextButton) {
  auto map = open(103, pathNodes(10));
  ASSERT_TRUE(map);
  EXPECT_EQ(enter(), "node");
  EXPECT_EQ(map->path()->markers().size(), 10u);
  // Lines join neighbouring points, so there is one fewer than markers: 10 give 9, and 9 give 8
  // further down.
  EXPECT_EQ(map->path()->lines().size(), 9u);
  ASSERT_TRUE(map->path()->nextBtn);
  EXPECT_TRUE(map->path()->nextBtn->visible());
  EXPECT_EQ(map->path()->markers()[3]->x(), 438);
  // A line piece points at the next point.
  const auto& l = map->path()->lines()[0];
  // The first point is (156, 650) and the second (127, 484), so dx = -29 and dy = -166, an angle
  // of about -1.74 radians.
  EXPECT_NEAR(l->rotation(), std::atan2(484.0 - 650, 127.0 - 156), 1e-6);

  // Index 9 is the tenth record, node 1110. With nine left the path is not full, so the next
  // button must hide.
  model().npcUserDB.removeAt(9);
  map->open();
  EXPECT_EQ(map->path()->lines().size(), 8u);
  EXPECT_FALSE(map->path()->nextBtn->visible());

  // Eleven: ten markers and a trace.
  auto vo = std::make_shared<modules::fuben::FubenNpcVo>(*model().NpcDB.at(1101));
  // The vo is a copy, so changing its id leaves the table row of 1101 as it was while 1111 gets a
  // row of its own.
  vo->id = 1111;
  model().NpcDB[1111] = vo;
  // The nine records left plus 1110 and 1111 make eleven, one more than the path draws.
  model().npcUserDB.push(fb::nodeRecord(1110, 103, 1, 1));
  model().npcUserDB.push(fb::nodeRecord(1111, 103, 1, 1));
  std::vector<std::string> traces;
  // The sink writes to the local vector by reference, so the old sink must be back in place before
  // this test returns.
  auto old = platform::Trace::setSink([&](std::string_view ch, std::string_view m) {
    if (ch == "fuben") traces.emplace_back(m);
  });
  const bool was = platform::Trace::enabled();
  platform::Trace::setEnabled(true);
  map->open();
  platform::Trace::setSink(old);
  platform::Trace::setEnabled(was);
  EXPECT_EQ(map->path()->markers().size(), 10u);
  EXPECT_FALSE(traces.empty());
}

TEST_F(FubenSmallMapTest, TheStarTotalAndTheClaimMark) {
  auto map = open(101, Value::array({fb::nodeRecord(1001, 101, 1, 2), fb::nodeRecord(1003, 101, 1, 3),
                                     fb::nodeRecord(1006, 101, 0, 0)}));
  ASSERT_TRUE(map);
  // The total adds the stars of all three records: 2 + 3 + 0 = 5.
  EXPECT_EQ(map->starTotal()->text(), "5/30");
  map->openPerfactAward();
  map->awardPage()->onGetAwrad();
  ASSERT_TRUE(until([&] { return model().mapUserDB["101"]["is_receive"].toText() == "1"; }));
  // The claim reply has changed the model but not the label; the claimed suffix appears only once
  // open() builds the text again.
  EXPECT_EQ(map->starTotal()->text(), "5/30");
  map->open();
  EXPECT_EQ(map->starTotal()->text(), "5/30(已领取)");
}

TEST_F(FubenSmallMapTest, MarkersOfTwinsAndWhatATapDoes) {
  // The chosen mode is kept per map and then per node. It is set before the map opens so that the
  // first marker is drawn with it.
  model().npcUserMode.set("101", Value::object({{"1001", 1}}));
  auto map = open(101, Value::array({fb::nodeRecord(1001, 101, 1, 2), fb::nodeRecord(1002, 101, 1, 3),
                                     fb::nodeRecord(1003, 101, 0, 0), fb::nodeRecord(1006, 101, 1, 1)}));
  ASSERT_TRUE(map);
  const auto& m = map->path()->markers();
  // Four records give three markers because 1001 and 1002 are twins and share the first one.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0]->modeShown(), 1);
  // Two flags are the stars of 1001, the twin in the chosen mode; 1002 would give three.
  EXPECT_EQ(m[0]->flags().size(), 2u) << "its own stars";
  EXPECT_TRUE(m[0]->redFrame());
  ASSERT_TRUE(m[1]->arrow());
  EXPECT_EQ(m[1]->arrow()->texture(), modules::fuben::Fuben::assetManager().getTexture("arrow1"));
  EXPECT_TRUE(platform::Juggler::main().containsTweens(m[1]->arrow().get()));
  tapOn(m[1]);
  ASSERT_TRUE(heard("04032", 1)) << "a twin not passed is entered directly";
  EXPECT_EQ(requests("04032")[0]["node_id"].toInt(), 1003);
  // A passed node without a twin is entered even with the toggle on.
  ASSERT_TRUE(until([&] { return enter() == "grid"; }));
  module()->openSmallMap(101);
  model().isStartSaodang = true;
  // The markers are fetched again from the map now open, since m refers to those of the earlier
  // opening.
  tapOn(ui()->smallMap()->path()->markers()[2]);
  ASSERT_TRUE(heard("04032", 2));
  EXPECT_EQ(requests("04032")[1]["node_id"].toInt(), 1006);
}

TEST_F(FubenSmallMapTest, NextLeadsToTheChapterMapUnlessPerfectAndTheToggleFlipsFreely) {
  auto map = open(101, Value::array({fb::nodeRecord(1001, 101, 1, 2)}));
  ASSERT_TRUE(map);
  model().mapUserDB["101"].set("is_perfect", "0");
  map->onNextBtn();
  EXPECT_EQ(enter(), "bigmap");
  // 102 follows 101 in the default list of maps that open() puts in the progress reply.
  EXPECT_EQ(module()->openArgs()["mapId"].toInt(), 102);

  module()->openSmallMap(model().mapId);
  // A level 1 role without VIP would be stopped by any such test, so the flip shows that the
  // toggle has none.
  setRole({{"level", 1}, {"vip_lv", 0}});
  ui()->smallMap()->onStartSaodang();
  EXPECT_TRUE(model().isStartSaodang) << "no level or VIP test here";
  ui()->smallMap()->onStartSaodang();
  EXPECT_FALSE(model().isStartSaodang);
}

TEST_F(FubenSmallMapTest, OneSweepOpensOneWindowWithOrWithoutAKeptNodeMap) {
  // Without a node map: the path map shows it.
  auto map = open(101, Value::array({fb::nodeRecord(1001, 101, 1, 2)}));
  ASSERT_TRUE(map);
  module()->openBigMap(101);  // the chapter map lets the node map go
  module()->openSmallMap(101);
  ASSERT_FALSE(ui()->holdsNpcMap());
  push("04049", platform::json::parse(fb::sweep(2)).value);
  EXPECT_EQ(windows(), 1);
  // The first window is removed so that the next count starts at zero; otherwise one new window
  // would read as 2.
  core::Layer3DManager::getInstance().removeAlertAllChild();

  // With a node map kept out of view: the node map shows it.
  module()->openNpcMap(model().mapId);
  module()->openSmallMap(model().mapId);
  ASSERT_TRUE(ui()->holdsNpcMap());
  // Both views now exist and either could answer the push, so a count of 1 below means that only
  // one of them did.
  ASSERT_TRUE(ui()->smallMap());
  push("04049", platform::json::parse(fb::sweep(2)).value);
  EXPECT_EQ(windows(), 1);
}

}  // namespace
