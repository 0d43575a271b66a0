// The stage carousel on the stand-in's scenario "stage": the closing blocks, drags and taps,
// the opening stage, the button table and its prize icons, the map moves, the fight start with
// its plot and checks, and the popups' round trip through the alert layer.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/common/ButtomItem.h"
#include "modules/fight/Fight.h"
#include "modules/talk/Talk.h"
#include "platform/input/TouchProcessor.h"
#include "support/chuangdang/StageFixture.h"

namespace {

using platform::Value;
namespace cd = modules::chuangdang;

// Reads the carousel back as plain ints and short strings, so one EXPECT compares a whole row of
// cards, buttons or icons.
class StageCarouselTest : public testsupport::StageTest {
 protected:
  // The battle module's factory is added on top of the base set-up because tests here send fight
  // requests.
  void SetUp() override {
    StageTest::SetUp();
    modules::fight::Fight::registerFactory();
  }
  void TearDown() override {
    StageTest::TearDown();
    // The battle module's loop outlives the module; it must go before the bus does at exit.
    modules::fight::Fight::fightCtrl.reset();
    // Purged after the loop is reset, so the loop is gone before its module's assets are.
    modules::fight::Fight::assetManager().purge();
  }
  // A failed ASSERT_TRUE in a helper returns from the helper, not from the test that called it.
  // Without arguments an empty Value goes in and the module picks the map and stage itself.
  void open(const Value& args = Value()) {
    enter(args);
    ASSERT_TRUE(waitShown());
  }
  // Shows a map again, as the tab strip does.
  void showMap(int mapId, const Value& args = Value()) {
    // The args may carry a nodeId to centre on. Three frames pass before the caller reads the
    // list.
    core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_LIST, mapId, args);
    frames(3);
  }
  // Block numbers in list order: 0 is a stage card, 1 and 2 stand before the stages, and 3, 4 or
  // 5, 6 close the row.
  std::vector<int> blocks() const {
    std::vector<int> out;
    for (const auto& e : list().entries) out.push_back(e["block"].toInt());
    return out;
  }
  // Gives "b5" for a closing or opening block, the bare stage id such as "102" for a stage, and
  // "none" for an empty middle slot.
  std::string middleId() const {
    const auto m = list().middle();
    if (!m) return "none";
    const int b = m->block();
    return b ? "b" + std::to_string(b) : m->nowData["node_id"].toText();
  }
  // "caption@x" of a visible button, or "-".
  static std::string button(const modules::common::ButtomItemPtr& b) {
    if (!b->visible()) return "-";
    // The x is cut to a whole number, so 320.0 reads as "@320".
    return b->sname + "@" + std::to_string(static_cast<int>(b->x()));
  }
  std::vector<int> prizeItems() const {
    std::vector<int> out;
    // An icon object can stay in the array after it leaves the screen, so one without a parent is
    // not counted.
    for (const auto& p : list().prizes)
      if (p && p->parent()) out.push_back(p->_itemData["id"].toInt());
    return out;
  }
  void tapButton(const modules::common::ButtomItemPtr& b) {
    pressGap();
    tapOn(b);
    frames(2);
  }
  // No setData call follows because the Value from getData refers to the stored role: a set on the
  // local changes the role the module reads.
  void setRole(const char* key, int v) {
    Value role = data::DataManager::getData("role_data");
    role.set(key, v);
  }
  // Tests also write through the returned record to change progress in the model, and then show
  // the map again.
  Value stageRecord(int map, int node) { return cd::ChuangdangModel::getInstance().stageRecord(map, node); }
  bool alertHas(const std::string& name) { return layers.hasAlertName(name); }
};

// With no map or stage named, the opening lands on map 2, whose one stage is 201, and the tab
// strip must agree with the carousel.
TEST_F(StageCarouselTest, OpensOnTheLastMapAtItsLastStage) {
  open();
  EXPECT_EQ(list().mapId, 2);
  EXPECT_EQ(middleId(), "201");
  EXPECT_EQ(tabs().selectedMapId(), 2);
}

TEST_F(StageCarouselTest, ClosingBlocksFollowTheNextStageAndThePerfectClear) {
  open();
  // Map 2 has a single stage, so one 0 stands between the two opening blocks and the pair 3, 4.
  EXPECT_EQ(blocks(), (std::vector<int>{1, 2, 0, 3, 4})) << "the next stage lies in the same map";
  showMap(1);
  EXPECT_EQ(blocks(), (std::vector<int>{1, 2, 0, 0, 0, 5, 6})) << "perfect: award and next map";
  // Entry 5 follows the blocks 1 and 2 and the three stages 101 to 103, so it is the award card,
  // which carries the award data itself.
  const Value award = list().entries[5];
  EXPECT_EQ(award["perfect"].toInt(), 3);
  EXPECT_EQ(award["passAward"].toText(), "2001:2;2002:1");
  // Taking away the perfect mark in place and showing the map again swaps the closing pair 5, 6
  // for 3, 4 while the stages stay the same.
  cd::ChuangdangModel::getInstance().mapRecord(1).set("is_perfect", "0");
  showMap(1);
  EXPECT_EQ(blocks(), (std::vector<int>{1, 2, 0, 0, 0, 3, 4})) << "all open, not perfect";
}

// 1103 is the elite twin of 103 and gets no card of its own, and no stage 999 exists. Both
// requests fall back to 103, the last stage of map 1. The first opening, on 102, shows that a
// known id is honoured.
TEST_F(StageCarouselTest, OpeningStageNamingATwinOrAnAbsentStageCentresTheLastStage) {
  open(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  EXPECT_EQ(middleId(), "102");
  for (int node : {1103, 999}) {
    showMap(1, Value::object({{"nodeId", node}}));
    EXPECT_EQ(middleId(), "103") << node;
  }
}

// Map 1 lists b1, b2, 101, 102, 103, b5, b6, and each case starts at 102. Two moves of 70 give two
// shifts, 102 to 101 to b2, but one jump of 140 gives a single shift, to 101: the distance is
// tested once per move, and the reference then moves on.
TEST_F(StageCarouselTest, DragsShiftOnePer70PointsOfOneMove) {
  struct Case {
    const char* name;
    std::vector<double> moves;
    std::string middle;
  };
  // Centred on 102 (entry 3 of map 1); a drag to the right brings earlier entries in.
  const Case cases[] = {
      {"69 snaps back", {320 + 69}, "102"},
      {"70 shifts one", {320 + 70}, "101"},
      {"two moves of 70 shift two", {320 + 70, 320 + 140}, "b2"},
      {"one move of 140 shifts one", {320 + 140}, "101"},
      {"70 to the left shifts one", {320 - 70}, "103"},
  };
  open(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Showing the map again puts 102 back in the middle, so no case depends on where the previous
    // one stopped.
    showMap(1, Value::object({{"nodeId", 102}}));
    drag(320, c.moves, 300);
    EXPECT_EQ(middleId(), c.middle);
    // After the release every filled slot must be at its exact rest place and scale, whether the
    // row shifted or snapped back. Slots beyond the ends of the list are empty and are skipped.
    for (int k = 0; k < cd::GatewayList::SLOTS; ++k)
      if (auto s = list().slots[k]) {
        EXPECT_DOUBLE_EQ(s->x(), cd::GatewayList::REST_X[k]) << k;
        EXPECT_DOUBLE_EQ(s->scaleX(), cd::GatewayList::SCALE[k]) << k;
      }
    // The smallest drag here is 69 points, far beyond the five-point limit of a tap, so the detail
    // panel must stay shut.
    EXPECT_FALSE(list().detailOpen()) << "no tap";
  }
}

// At the first entry there is no card to bring in from the left, so a move to the right must leave
// the row where it is.
TEST_F(StageCarouselTest, DragTowardsAnEmptySideMovesNothing) {
  open(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  list().selection = 0;
  showMap(1, Value::object({{"nodeId", 0}}));
  // Back to the first entry: a map shown afresh at its title block.
  auto& l = list();
  while (l.selection > 0) drag(320, {320 + 70}, 300);
  // The loop before this gets here from whatever entry the map opened on, one entry per drag of
  // 70.
  ASSERT_EQ(middleId(), "b1");
  // The touches are driven by hand, not with drag(), because the card positions have to be read
  // while the finger is still down.
  auto& t = stage->touches();
  t.began(320, 300);
  frame();
  t.moved(380, 300);
  frame();
  EXPECT_DOUBLE_EQ(l.middle()->x(), 325) << "nothing moves to the right of the first entry";
  // The finger is now 30 points left of the touch-down at 320, so the middle card sits at 325 - 30
  // = 295. Had the blocked move to 380 become the reference, the offset would be 90 instead.
  t.moved(320 - 30, 300);
  frame();
  EXPECT_DOUBLE_EQ(l.middle()->x(), 325 - 30) << "the reference stayed at the touch-down";
  // 30 points is short of the 70 needed for a shift, so the release leaves b1 in the middle.
  t.ended(320 - 30, 300);
  frame();
  EXPECT_EQ(middleId(), "b1");
}

// The limit is exclusive: a release 4 points away opens the panel, one exactly 5 points away does
// not.
TEST_F(StageCarouselTest, TapIsAReleaseLessThanFivePointsFromTheTouchDown) {
  open(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  for (double d : {4.0, 5.0}) {
    SCOPED_TRACE(d);
    drag(325, {325 + d}, 410);
    frames(20);
    EXPECT_EQ(list().detailOpen(), d < 5);
    // Closed again so that the next distance starts without a panel.
    if (list().detailOpen()) list().detail->close();
    frames(2);
  }
}

TEST_F(StageCarouselTest, ABlockedDragStillEndsAsATap) {
  open(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  while (list().selection > 0) drag(320, {320 + 70}, 300);
  // With b1 in the middle, b2 and 101 are the next two entries, which puts 101 two slots to the
  // right.
  ASSERT_EQ(middleId(), "b1");
  // Slot 5 shows the first stage; a drag to the right from it is blocked.
  ASSERT_EQ(list().slots[5]->nowData["node_id"].toInt(), 101);
  // The finger travels 30 points, well over the tap limit, but there is nothing to bring in from
  // the left and the row stays still. The release then acts on the pressed card.
  drag(600, {630}, 410);
  frames(20);
  // The tap does two things: it moves the list on from entry 0 to entry 2 and opens the detail
  // panel there.
  EXPECT_EQ(middleId(), "101") << "re-centred on the tapped stage";
  EXPECT_TRUE(list().detailOpen());
}

// Walks map 1 from its title to its closing cards, then looks at map 2, where the stage has not
// been won. A lone button stands at 320 and a pair at 190 and 450.
TEST_F(StageCarouselTest, ButtonTableAndPrizeIcons) {
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  auto& l = list();
  struct Row {
    // Index into the list: 0 and 1 are the opening blocks, 2 to 4 the stages, 5 and 6 the closing
    // cards.
    int selection;
    std::string middle, main, second;
    std::vector<int> prizes;
  };
  // The pair changes sides with the card. On stage 101 the main button is on the right at 450 with
  // the sweep at 190, while on the award card the main button takes 190 and the next-map button
  // 450.
  const Row rows[] = {
      {0, "b1", "prevGate@320", "-", {}},         {1, "b2", "prevGate@320", "-", {}},
      {2, "101", "chuangguang@450", "saodang@190", {}}, {5, "b5", "getAward@190", "nextGate@450", {2001, 2002}},
      {6, "b6", "nextGate@320", "-", {}},
  };
  // The rows are in rising order, and each drag from 320 to 250 is exactly 70 points, so it moves
  // one entry.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.middle);
    while (l.selection > r.selection) drag(320, {390}, 300);
    while (l.selection < r.selection) drag(320, {250}, 300);
    EXPECT_EQ(middleId(), r.middle);
    EXPECT_EQ(button(l.mainBtn), r.main);
    EXPECT_EQ(button(l.secondBtn), r.second);
    EXPECT_EQ(prizeItems(), r.prizes);
  }
  showMap(2);
  EXPECT_EQ(middleId(), "201");
  // 201 has not been won, so no sweep is offered and the fight button stands alone in the centre.
  EXPECT_EQ(button(l.mainBtn), "chuangguang@320");
  EXPECT_EQ(button(l.secondBtn), "-");
  EXPECT_EQ(prizeItems(), (std::vector<int>{2001, 2002})) << "odd role: firstAward";
  // One step on to the closing block b3, which must clear both the button and the two icons left
  // by 201.
  drag(320, {250}, 300);
  EXPECT_EQ(middleId(), "b3");
  EXPECT_EQ(button(l.mainBtn), "-");
  EXPECT_EQ(prizeItems(), std::vector<int>{});
}

// 502 is an even role id, so stage 201 shows items 4001 and 4101, where the fixture's odd role
// sees 2001 and 2002.
TEST_F(StageCarouselTest, EvenRoleSeesTheSecondFirstClearAwardButTheTestIsOnTheFirst) {
  Value role = data::DataManager::getData("role_data");
  role.set("id", 502);
  open();
  EXPECT_EQ(prizeItems(), (std::vector<int>{4001, 4101}));
  // 102's firstAward is "0": no icons, though firstAward1 names an item.
  stageRecord(1, 102).set("is_pass", "0");
  showMap(1, Value::object({{"nodeId", 102}}));
  // Marked as not won, 102 loses its sweep button, which is why the fight button moves from 450 to
  // 320.
  EXPECT_EQ(button(list().mainBtn), "chuangguang@320");
  EXPECT_EQ(prizeItems(), std::vector<int>{});
}

// Going forward from the last map leads round to the first, but going back from the first is
// refused with a toast.
TEST_F(StageCarouselTest, NextMapWrapsAndPreviousStopsAtTheFirst) {
  // The Value named open further down hides the fixture's open() in this test, so the second entry
  // calls enter() and waitShown(2) directly.
  auto& model = cd::ChuangdangModel::getInstance();
  open();
  // Map 1 last: its next-map card leads to the first map.
  Value open = Value::array({model.openMapList[1], model.openMapList[std::size_t{0}]});
  model.openMapList = open;
  // The module is taken down and entered again so that it is built on the swapped map list.
  module()->destroy();
  frames(2);
  enter(Value::object({{"mapId", 1}, {"nodeId", 103}}));
  ASSERT_TRUE(waitShown(2));
  while (list().selection < 6) drag(320, {250}, 300);
  // Map 1 is perfect, so its list ends in b5 and b6. Starting from 103 at entry 4, two drags reach
  // the next-map card at entry 6.
  ASSERT_EQ(middleId(), "b6");
  tapButton(list().mainBtn);
  EXPECT_EQ(list().mapId, 2) << "wrapped to the first map";
  EXPECT_EQ(tabs().selectedMapId(), 2);
  EXPECT_EQ(middleId(), "201") << "not perfect: the array's last record";
  while (list().selection > 0) drag(320, {390}, 300);
  // The middle is now the title block of the first map, whose main button asks for the previous
  // map.
  tapButton(list().mainBtn);
  frames(2);
  EXPECT_EQ(list().mapId, 2);
  const auto t = toasts();
  ASSERT_FALSE(t.empty());
  // The toast says that there is no further map, and the list above has stayed on map 2.
  EXPECT_EQ(t.back(), "已没有地图了");
}

// The plot depends on the stage not being won, not on whether it was already watched, so the
// second attempt has to play it again.
TEST_F(StageCarouselTest, FightOnANeverWonStagePlaysItsPlotOnEveryAttempt) {
  open();
  ASSERT_EQ(middleId(), "201");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    tapButton(list().mainBtn);
    EXPECT_TRUE(list().waitingPlot());
    ASSERT_TRUE(alertHas("plotTalkView"));
    // The log keeps earlier requests: 0 are expected while the first plot runs and 1 while the
    // second does.
    EXPECT_EQ(sentFor("04001").size(), static_cast<std::size_t>(attempt - 1)) << "nothing sent before the plot ends";
    // Up to three taps, each after 20 frames of 16 ms, lead the plot to its end. The loop stops
    // early once the view has gone.
    for (int i = 0; i < 3 && alertHas("plotTalkView"); ++i) {
      frames(20, 16);
      tap(320, 500);
    }
    EXPECT_FALSE(list().waitingPlot());
    ASSERT_TRUE(pumpUntil([&] { return sentFor("04001").size() == static_cast<std::size_t>(attempt); }));
    const Value req = sentFor("04001").back();
    EXPECT_EQ(req["map_id"].toInt(), 2);
    EXPECT_EQ(req["node_id"].toInt(), 201);
    // As a refused reply would: the bar goes, the carousel is as it was.
    core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)->hide();
    frames(2);
  }
}

// A refusal shows as a toast with no new request, a pass as one request more. Stage 201 is marked
// as won so that the plot does not hold up the checks.
TEST_F(StageCarouselTest, LevelAndStaminaChecksComeAfterThePlotAndUseTheTwinInEliteMode) {
  struct Case {
    const char* name;
    int node, mode, level, vit;
    std::string toast;
    // The node id expected in the request, or 0 where the checks must refuse.
    int sent;
  };
  // 201 needs level 5, so 4 is refused. The twin of 103 needs level 20 and 12 stamina: level 12
  // would do for 103 itself, whose level is 3, but not for the twin, and 11 stamina is one short
  // where 12 passes.
  const Case cases[] = {
      {"level", 201, 0, 4, 30, "您的等级还没有达到5级", 0},
      {"stamina", 201, 0, 12, 5, "您的体力已不足", 0},
      {"elite level", 103, 2, 12, 30, "您的等级还没有达到20级", 0},
      {"elite stamina", 103, 2, 30, 11, "您的体力已不足", 0},
      {"elite sent", 103, 2, 30, 12, "", 1103},
      {"normal sent", 103, 1, 3, 6, "", 103},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stageRecord(2, 201).set("is_pass", "1");  // no plot in the way
    // Mode 0 leaves the record as it is; 2 selects the twin and 1 the normal stage.
    if (c.mode) stageRecord(1, c.node).set("currMode", c.mode);
    // The map number is the stage id divided by 100, so 201 gives 2 and 103 gives 1.
    showMap(c.node / 100, Value::object({{"nodeId", c.node}}));
    // Level and stamina change after the map is shown, so the checks must read the role at the
    // tap.
    setRole("level", c.level);
    setRole("curr_vit", c.vit);
    // Requests pile up in the log from case to case, so the test compares with the count before
    // the tap.
    const std::size_t before = sentFor("04001").size();
    tapButton(list().mainBtn);
    settle();
    if (!c.toast.empty()) {
      ASSERT_FALSE(toasts().empty());
      EXPECT_EQ(toasts().back(), c.toast);
      EXPECT_EQ(sentFor("04001").size(), before);
    } else {
      ASSERT_TRUE(pumpUntil([&] { return sentFor("04001").size() == before + 1; }));
      // In elite mode the id sent is the twin's, 1103, though the card in the middle is 103; the
      // map id stays 1.
      EXPECT_EQ(sentFor("04001").back()["node_id"].toInt(), c.sent);
      EXPECT_EQ(sentFor("04001").back()["map_id"].toInt(), 1);
      core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)->hide();
    }
    frames(60, 16);
  }
}

TEST_F(StageCarouselTest, RefusedFightToastsAndLeavesTheCarousel) {
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  (*server)->queueRefusal("04001", "体力不足");
  // 101 has already been won, so no plot comes between the tap and the request that meets the
  // queued refusal.
  tapButton(list().mainBtn);
  ASSERT_TRUE(pumpUntil([&] {
    // Frames run inside the wait because the toast appears on screen, not just in the socket's
    // log.
    frame();
    return !toasts().empty();
  }));
  EXPECT_EQ(toasts().back(), "体力不足");
  // A refusal has to take the loading bar down, or it would stay over a carousel that is otherwise
  // unchanged.
  EXPECT_FALSE(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)->isShow());
  EXPECT_TRUE(module()->isShow());
  EXPECT_EQ(middleId(), "101");
  EXPECT_EQ(list().mapId, 1);
}

// The award page is reached in two ways: from the main button on its card, and by tapping that
// card while it is beside the middle.
TEST_F(StageCarouselTest, PopupsGoOntoTheAlertLayerUnderTheirNamesAndTheCarouselTakesTouchesAgain) {
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  struct Route {
    const char* popup;
    std::function<void()> act;
    std::function<void()> close;
  };
  // The lambdas keep a reference to the list and read its popup pointers when called, so the table
  // can be built before a popup is opened.
  auto& l = list();
  const Route routes[] = {
      {"saodangsetting", [&] { tapButton(l.secondBtn); }, [&] { l.saodangSetting->close(); }},
      {"gatewaydrop", [&] { tapButton(l.dropBox); }, [&] { l.drop->close(); }},
      {"gateAwardPage",
       [&] {
         while (l.selection < 5) drag(320, {250}, 300);
         tapButton(l.mainBtn);
       },
       [&] { l.awardPage->close(); }},
      {"gateAwardPage",
       [&] {
         showMap(1, Value::object({{"nodeId", 103}}));
         pressGap();
         // Start and end are the same point, so this is a tap. 103 is entry 4, which puts the
         // award card, entry 5, in the next slot to the right.
         drag(467, {467}, 410);  // the award card beside the middle
       },
       [&] { l.awardPage->close(); }},
  };
  ASSERT_TRUE(l.dropBox->visible()) << "map 1 has elite drops";
  for (const auto& r : routes) {
    SCOPED_TRACE(r.popup);
    // Every route starts from 101 at entry 2, so the first award route needs three drags to reach
    // entry 5.
    showMap(1, Value::object({{"nodeId", 101}}));
    r.act();
    settle();
    EXPECT_TRUE(alertHas(r.popup));
    r.close();
    frames(2);
    EXPECT_FALSE(alertHas(r.popup));
    // An empty alert layer shows that the popup took any cover of its own away with it.
    EXPECT_EQ(layers.getAlertLayerChildNums(), 0);
  }
  EXPECT_EQ(l.saodangSetting->_nowTimes, 10) << "opened with 0: the stamina's count up to 10";
  EXPECT_EQ(l.drop->mapId, 1);
  EXPECT_EQ(l.awardPage->mapId, 1);
  showMap(1, Value::object({{"nodeId", 102}}));
  // One entry back, from 102 to 101, which needs the carousel to get its touches after four popups
  // have opened and closed.
  drag(320, {390}, 300);
  EXPECT_EQ(middleId(), "101") << "touches reach the carousel again";
  showMap(2);
  EXPECT_FALSE(l.dropBox->visible()) << "map 2 has no elite drops";
}

}  // namespace
