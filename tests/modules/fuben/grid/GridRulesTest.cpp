// The floor grid's rules on the real GridArea in a stand-in floor screen: lighting and locking,
// touches on the style's pitch, the stamina charge, reveals, the fight result, the pick-all and
// the tutorial pointer, against the stand-in on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/Config.h"
#include "core/ResourceManager.h"
#include "core/SoundName.h"
#include "modules/common/Alert.h"
#include "platform/package/Package.h"
#include "support/net/Loopback.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "support/fuben/FubenReplies.h"
#include "data/DataManager.h"
#include "data/StoryDB.h"
#include "core/CustomAssetManager.h"
#include "modules/talk/Talk.h"
#include "support/display/RenderFixture.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/guide/Guide03.h"
#include "modules/guide/GuideLines.h"
#include "platform/anim/Juggler.h"
#include "support/data/BusRecorder.h"
#include "platform/display/MovieClip.h"
#include "platform/input/TouchProcessor.h"
#include "platform/ui/Label.h"
#include "support/fuben/GridHost.h"

using modules::fuben::FubenModel;
using modules::fuben::GridArea;
using platform::Value;
using testsupport::BusRecorder;
using testsupport::fuben::FloorCells;

namespace {

// Wire values: types 1 entry, 2 next exit, 3 final exit, 4 guard; contents 1 silver, 2 stamina,
// 3 monster, 4 player, 5 item, 7 wine, 8 dice, 9 word.
class GridRulesTest : public testsupport::fuben::GridHost {
 protected:
  // Switches the automatic fight off, so a reveal and the action after it are separate taps unless
  // a test turns it on again. The ten stamina set here are the baseline for the checks that a tap
  // cost nothing.
  void SetUp() override {
    GridHost::SetUp();
    core::Config::fubenFight = false;
    setRole({{"curr_vit", 10}, {"vit_buy_times", 0}, {"yb", 0}, {"vouchers", 0}});
  }
  // The setting is static and outlives the test, so it is put back to true for whatever runs next
  // in the process.
  void TearDown() override {
    core::Config::fubenFight = true;
    GridHost::TearDown();
  }
  // 0 is dark, 1 is locked by a guard, 2 is lit and may be opened.
  int isLight(int p) const { return record(p)["isLight"].toInt(); }
  // 0 is closed, 1 is revealed, 2 is done.
  int status(int p) const { return record(p)["status"].toInt(); }
  FubenModel& model() const { return FubenModel::getInstance(); }
  int vit() const { return data::DataManager::getData("role_data")["curr_vit"].toInt(); }
};

// Cells are numbered row by row in a grid five wide, so the neighbours of 12 are 12 - 5, 12 - 1,
// 12 + 1 and 12 + 5. The diagonals 6, 8, 16 and 18 stay dark, and so does 2, two rows up.
TEST_F(GridRulesTest, EntrySentClosedIsShownOpenLockedAndLightsItsFourNeighbours) {
  load(FloorCells().at(12, 1, 0, 0, 0));
  EXPECT_EQ(status(12), 1);
  EXPECT_EQ(isLight(12), 1);
  EXPECT_FALSE(cell(12).tile()->visible());
  for (int p : {7, 11, 13, 17}) EXPECT_EQ(isLight(p), 2) << p;
  for (int p : {6, 8, 16, 18, 2}) EXPECT_EQ(isLight(p), 0) << p;
  EXPECT_EQ(cell(7).tileName(), "grid3");
  tapCell(12);
  EXPECT_EQ(status(12), 1);
  EXPECT_EQ(vit(), 10) << "the entry never reacts";
}

TEST_F(GridRulesTest, GuardRevealedAtInitLocksItsNeighboursAndLockWinsOverLight) {
  // Guard at 7 revealed; entry at 12 lights 7, 11, 13, 17: 11 and 13 are within the guard's 8.
  load(FloorCells().at(12, 1).at(7, 4, 3, 0, 1));
  // The guard's ring around 7 also holds 12, which is left out because it is the open entry. Cell
  // 17 lies outside the ring and keeps the entry's light.
  for (int p : {1, 2, 3, 6, 8, 11, 13}) {
    EXPECT_EQ(isLight(p), 1) << p;
    EXPECT_TRUE(cell(p).lockShown()) << p;
  }
  EXPECT_EQ(isLight(17), 2);
  cell(13).light();
  EXPECT_EQ(isLight(13), 1) << "a light never removes a lock";
  const auto before = vit();
  tapCell(13);
  EXPECT_EQ(vit(), before) << "a locked cell ignores taps";
  EXPECT_EQ(status(13), 0);
}

// The rings of 11 and 13 share the cells 7, 12 and 17, so beating one guard may unlock only those
// cells that no other revealed guard still holds.
TEST_F(GridRulesTest, CellBetweenTwoGuardsStaysLockedUntilBothAreBeaten) {
  // Guards at 11 and 13 (revealed); 12 between them; entry at 22 (far below).
  load(FloorCells().at(22, 1).at(11, 4, 3, 0, 1).at(13, 4, 3, 0, 1));
  ASSERT_EQ(isLight(12), 1);
  auto win = [&](int p) {
    // The pressed cell is the one the fight belongs to.
    pressOnly(p);
    ASSERT_EQ(grid->pressed().get(), &cell(p));
    // The result carries no cell, only whether the fight was won, the awards, the silver and the
    // experience. The grid applies it to the pressed cell, so the press has to come first.
    core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, true, Value::array(), 0, 0);
  };
  win(11);
  EXPECT_EQ(status(11), 2);
  EXPECT_EQ(isLight(12), 1) << "the other guard still locks it";
  win(13);
  // The freed cell turns lit, not dark, and can be opened straight away.
  EXPECT_EQ(isLight(12), 2);
  EXPECT_FALSE(cell(12).lockShown());
}

// Both cells are closed and lit by the entry, so a full tap on either would open it and cost
// stamina. The unchanged 10 shows that neither the press nor the release alone counts as a tap.
TEST_F(GridRulesTest, PressOnOneCellAndReleaseOnAnotherDoesNothingAndClearsTheTint) {
  load(FloorCells().at(12, 1));
  const auto a = centre(7), b = centre(13);
  stage->touches().began(a.x, a.y);
  frame();
  EXPECT_EQ(cell(7).tile()->color(), 0xFF0000u);
  stage->touches().ended(b.x, b.y);
  frame();
  EXPECT_EQ(cell(7).tile()->color(), 0xFFFFFFu);
  EXPECT_EQ(status(7), 0);
  EXPECT_EQ(status(13), 0);
  EXPECT_EQ(vit(), 10);
}

// Cell 13 is next to the entry and also within the guard's ring, so it is locked. White means that
// no tint was applied.
TEST_F(GridRulesTest, LockedCellGetsNoTintOnPress) {
  load(FloorCells().at(12, 1).at(7, 4, 3, 0, 1));
  const auto a = centre(13);
  stage->touches().began(a.x, a.y);
  frame();
  EXPECT_EQ(cell(13).tile()->color(), 0xFFFFFFu);
  stage->touches().ended(a.x, a.y);
  frame();
}

// A run reloaded by "04030" with a revealed cell and a revealed exit, both empty, beside a revealed
// guard whose lock pass comes before the exit's light pass or after it. Only the server's fields are
// sent: no lit state.
struct ReloadCase {
  const char* name;
  // The guard stands at 8 or 18, before or after the exit at 13 in cell order. Both touch 13 as
  // well as 14.
  int exitType, guard;
};

class GridReloadTest : public GridRulesTest, public ::testing::WithParamInterface<ReloadCase> {};

// Covers both orders of the lock and light passes. In either one a revealed empty exit must answer
// a tap, although a guard stands next to it, while a revealed empty cell stays at 1.
TEST_P(GridReloadTest, ARevealedEmptyExitOfAReloadedRunLeadsOnAndARevealedEmptyCellDoesNot) {
  const auto& c = GetParam();
  reload(FloorCells().at(22, 1).at(7, 0, 0, 0, 1).at(13, c.exitType, 0, 0, 1).at(c.guard, 4, 3, 0, 1));
  ASSERT_EQ(status(c.guard), 1);
  EXPECT_TRUE(cell(14).lockShown()) << "the guard locks its closed neighbours";
  tapCell(7);
  EXPECT_EQ(status(7), 1) << "nothing to take";
  EXPECT_EQ(vit(), 10);
  tapCell(13);
  EXPECT_EQ(status(13), 2);
  EXPECT_EQ(cell(13).tileName(), "grid6");
  ASSERT_TRUE(grid->chukuoMc());
  EXPECT_TRUE(grid->chukuoMc()->visible());
  // The exit clip is placed from the cell's own position, 25 points to its left.
  EXPECT_DOUBLE_EQ(grid->chukuoMc()->x(), cell(13).x() - 25);
  if (c.exitType == 3) {
    ASSERT_TRUE(heard("04035"));
    // Requests number the cells from 1, so position 13 goes out as 14. The same holds for the keys
    // of grid_status.
    EXPECT_EQ(requests("04035")[0]["index"].toInt(), 14);
  } else {
    EXPECT_TRUE(requests("04035").empty());
    EXPECT_TRUE(requests("04033").empty()) << "the pick-all waits for the next tap";
  }
  EXPECT_EQ(vit(), 10) << "nothing of it costs stamina";
}

INSTANTIATE_TEST_SUITE_P(Cases, GridReloadTest,
                         ::testing::Values(ReloadCase{"NextExitLockThenLight", 2, 8},
                                           ReloadCase{"NextExitLightThenLock", 2, 18},
                                           ReloadCase{"FinalExitLockThenLight", 3, 8},
                                           ReloadCase{"FinalExitLightThenLock", 3, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

// The boss stands on the final exit (type 3), and before the fight 6 is dark rather than locked:
// unlike a guard of type 4, it does not lock its ring. The win lights the diagonals too, which the
// entry at 2 does not reach.
TEST_F(GridRulesTest, BeatenBossLightsItsDarkDiagonalsWhichKeepTheirPictureAndOpen) {
  load(FloorCells().at(2, 1).at(12, 3, 3, 0, 1));
  ASSERT_EQ(isLight(6), 0);
  pressOnly(12);
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, true, Value::array(), 0, 0);
  for (int p : {6, 8, 16, 18}) {
    EXPECT_EQ(isLight(p), 2) << p;
    // Only the state changes; the tile keeps the picture of a dark cell, so the picture does not
    // tell whether the cell can be opened.
    EXPECT_EQ(cell(p).tileName(), "grid1") << p;
  }
  tapCell(16);
  EXPECT_EQ(status(16), 1);
}

struct TouchCase {
  const char* style;
};

class GridTouchTest : public GridRulesTest, public ::testing::WithParamInterface<TouchCase> {};

// Walks all 25 cells and presses the centre and a point 5 inside each side, so that a pitch or
// offset that differs from the drawn tiles shows up as a wrong neighbour.
TEST_P(GridTouchTest, EveryPointInsideACellPressesThatCellOnly) {
  load(FloorCells(), GetParam().style);
  const auto sp = GridArea::stylePos(GetParam().style);
  for (int p = 0; p < 25; ++p) {
    // Top left corner of the cell in grid coordinates. Cell 7 is column 2, row 1, so it begins at
    // two pitches across and one down, less the style's offsets.
    const double x0 = (p % 5) * sp.pitchW - sp.offX, y0 = (p / 5) * sp.pitchH - sp.offY;
    const double w = cell(p).tile()->width(), h = cell(p).tile()->height();
    const std::pair<double, double> points[] = {{w / 2, h / 2}, {5, h / 2}, {w - 5, h / 2}, {w / 2, 5}, {w / 2, h - 5}};
    for (const auto& [dx, dy] : points) {
      const auto pt = grid->localToGlobal({x0 + dx, y0 + dy});
      stage->touches().began(pt.x, pt.y);
      frame();
      EXPECT_EQ(grid->pressed().get(), &cell(p)) << "cell " << p << " at +" << dx << ",+" << dy;
      // Lifts the touch far outside the grid, so the press opens nothing and the next point starts
      // without a pressed cell.
      stage->touches().ended(-50, -50);
      frame();
    }
  }
  // One point past the fifth column, past the fifth row, and left of the first column: each
  // belongs to no cell.
  EXPECT_EQ(grid->positionAt(5 * sp.pitchW - sp.offX + 1, 10), -1);
  EXPECT_EQ(grid->positionAt(10, 5 * sp.pitchH - sp.offY + 1), -1);
  EXPECT_EQ(grid->positionAt(-sp.offX - 1, 10), -1);
}

INSTANTIATE_TEST_SUITE_P(Styles, GridTouchTest, ::testing::Values(TouchCase{"1"}, TouchCase{"3"}),
                         [](const auto& i) { return std::string("Style") + i.param.style; });

// In this style the fifth column still covers x = 625, and 640 is already outside.
TEST_F(GridRulesTest, StyleThreeTouchAtTheRightEdgeIsInTheFifthColumn) {
  load(FloorCells(), "3");
  EXPECT_EQ(grid->positionAt(625, 10), 4);
  EXPECT_EQ(grid->positionAt(640, 10), -1);
}

// The cell stays closed, the stamina does not fall below 0, and the purchase dialog opens instead.
TEST_F(GridRulesTest, NoStaminaWithAPriceAsksToBuy) {
  setRole({{"curr_vit", 0}});
  load(FloorCells().at(12, 1));
  tapCell(7);
  EXPECT_EQ(status(7), 0);
  EXPECT_EQ(vit(), 0);
  EXPECT_TRUE(core::Layer3DManager::getInstance().hasAlertName("buyTl"));
}

TEST_F(GridRulesTest, OneStaminaRevealsSpendsItAndTellsTheHud) {
  setRole({{"curr_vit", 1}});
  load(FloorCells().at(12, 1).at(7, 0, 1, 50));
  // Listens only from here on, so events of the setup and the load do not count.
  BusRecorder rec({"08002"});
  tapCell(7);
  EXPECT_EQ(status(7), 1);
  EXPECT_EQ(vit(), 0);
  ASSERT_EQ(rec.count("08002"), 1);
  // The event hands over the stored role record, which already holds the reduced stamina.
  EXPECT_TRUE(rec.events[0].second.strictEquals(data::DataManager::getData("role_data")));
  EXPECT_EQ(model().gridStatusRecord["8"].toInt(), 1);
  tapCell(11);
  EXPECT_EQ(status(11), 0) << "no stamina left";
  ASSERT_TRUE(core::Layer3DManager::getInstance().hasAlertName("buyTl"));
  // Takes the dialog away, so the next tap meets the floor again.
  core::Layer3DManager::getInstance().removeAlertAllChild();
  // The role push after a purchase, as the HUD stores it.
  setRole({{"curr_vit", 3}, {"vit_buy_times", 1}});
  tapCell(11);
  EXPECT_EQ(status(11), 1);
}

struct ExpCase {
  int exp;
  // The experience and the level the model holds after the reveal.
  int currAfter, levelAfter;
  bool sent;
};

class GridExpTest : public GridRulesTest, public ::testing::WithParamInterface<ExpCase> {};

// The floor starts at 90 of 100. Adding 10 gives 100, which is not above the limit, so the level
// stays 10. Adding 11 gives 101: the level becomes 11 and the experience starts again from 0.
TEST_P(GridExpTest, RevealRaisesTheLevelOnlyAboveNextExp) {
  const auto c = GetParam();
  load(FloorCells().at(12, 1).at(7, 0, 1, 50).with(7, "exp", c.exp), "1", 90, 100);
  tapCell(7);
  EXPECT_EQ(model().upLevel["curr_exp"].toInt(), c.currAfter);
  EXPECT_EQ(model().upLevel["level"].toInt(), c.levelAfter);
  if (c.sent) {
    ASSERT_TRUE(heard("04036"));
    EXPECT_EQ(requests("04036")[0]["grid_status"]["8"].toInt(), 1);
    // Sending the level request also carries the collected cell states out and empties the record.
    EXPECT_EQ(model().gridStatusRecord.size(), 0u);
  } else {
    // Gives a request that should not exist time to show up; the reveal stays in the record for a
    // later send.
    frames(5);
    EXPECT_TRUE(requests("04036").empty());
    EXPECT_EQ(model().gridStatusRecord["8"].toInt(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Exp, GridExpTest,
                         ::testing::Values(ExpCase{10, 100, 10, false}, ExpCase{11, 0, 11, true}),
                         [](const auto& i) { return "Plus" + std::to_string(i.param.exp); });

// Only a text of the form id:count yields an id; a plain number or a text that does not begin with
// digits gives 0. The count is ignored, so "305:3" adds one unit. Cell 13 holds the bare number
// 305: it becomes done but adds no prop.
TEST_F(GridRulesTest, ItemCellYieldsOneUnitOfTheIdBeforeTheColon) {
  EXPECT_EQ(modules::fuben::GridItem::itemIdOf(Value("305:3")), 305);
  EXPECT_EQ(modules::fuben::GridItem::itemIdOf(Value(305)), 0);
  EXPECT_EQ(modules::fuben::GridItem::itemIdOf(Value("x:3")), 0);
  load(FloorCells().at(12, 1).at(7, 0, 5, "305:3", 1).at(13, 0, 5, 305, 1));
  cell(7).open();
  cell(13).open();
  const Value props = model().boxPickProps;
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(props[0]["item_id"].toInt(), 305);
  EXPECT_EQ(props[0]["number"].toInt(), 1);
  EXPECT_EQ(status(7), 2);
  EXPECT_EQ(status(13), 2);
}

// Slot 1 of the guide text is pending, so the reveal shows the tip and holds the fight back, even
// with the automatic fight on.
TEST_F(GridRulesTest, MonsterWithTheFirstTipPendingShowsTheTipAndNoFight) {
  core::Config::fubenFight = true;
  core::Global::setGuide("0,1,1,1,0,0,0,0");
  load(FloorCells().at(12, 1).at(7, 0, 3));
  tapCell(7);
  auto tip = modules::guide::Guide03::mySp.lock();
  ASSERT_TRUE(tip);
  // The first tip's line, placed by the cell.
  ASSERT_EQ(tip->talk()->parent(), tip.get());
  EXPECT_EQ(tip->talk()->label()->text(), std::string(modules::guide::GuideLines::floorTips()[0].text));
  EXPECT_DOUBLE_EQ(tip->talk()->y(),
                   modules::guide::Guide03::boxY(cell(7).y(), tip->talk()->getBounds(tip->talk().get()).height));
  // The slot is marked done as soon as the tip is shown, so the same tip does not come up at the
  // next monster.
  EXPECT_EQ(core::Global::guideSlot(1), "0");
  ASSERT_TRUE(heard("03040"));
  // The reported step is the slot number plus one: slot 1 goes out as 2.
  EXPECT_EQ(requests("03040")[0]["step"].toInt(), 2);
  frames(3);
  EXPECT_TRUE(requests("04037").empty());
  EXPECT_TRUE(core::Layer3DManager::getInstance().hasAlertName("guide03")) << "the tip is shown, not a dialog";
  EXPECT_EQ(core::Layer3DManager::getInstance().getAlertLayerChildNums(), 1);
}

// Slot 1 as the tutorial's one rule reads it: done only when it is the text "0".
struct SlotCase {
  const char* name;
  const char* guide;
  bool tip;
};

class GridMonsterTipSlotTest : public GridRulesTest, public ::testing::WithParamInterface<SlotCase> {};

// An empty slot counts as pending. A guide text too short to hold slot 1 counts as done, as the
// case "0" shows.
TEST_P(GridMonsterTipSlotTest, TheMonsterTipShowsUnlessItsSlotIsTheText0) {
  const auto& c = GetParam();
  core::Config::fubenFight = true;
  core::Global::setGuide(c.guide);
  load(FloorCells().at(12, 1).at(7, 0, 3));
  tapCell(7);
  frames(3);
  EXPECT_EQ(core::Layer3DManager::getInstance().hasAlertName("guide03"), c.tip);
  // The tip and the fight exclude each other, so each case ends with exactly one of them.
  EXPECT_EQ(requests("04037").size(), c.tip ? 0u : 1u);
  EXPECT_NE(core::Global::guideSlot(1), "1") << "done either way";
}

INSTANTIATE_TEST_SUITE_P(Slots, GridMonsterTipSlotTest,
                         ::testing::Values(SlotCase{"Done", "0,0,0,0,0,0,0,0", false},
                                           SlotCase{"Pending", "0,1,0,0,0,0,0,0", true},
                                           SlotCase{"EmptyText", "0,,0,0,0,0,0,0", true},
                                           SlotCase{"NotSent", "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridRulesTest, AutoFightSendsTheFightAtTheRevealWithTheStatusRecord) {
  core::Config::fubenFight = true;
  load(FloorCells().at(12, 1).at(7, 0, 3));
  tapCell(7);
  ASSERT_TRUE(heard("04037"));
  const Value req = requests("04037")[0];
  EXPECT_EQ(req["index"].toInt(), 8);
  EXPECT_EQ(req["grid_status"]["8"].toInt(), 1);
  // The record is emptied together with the send, so the next request carries only later changes.
  EXPECT_EQ(model().gridStatusRecord.size(), 0u) << "sent and emptied in one step";
  EXPECT_EQ(status(7), 1);
}

// The awards hold 2 + 1 units, so three boxes fly, 400 ms apart. The third award has no numeric
// count: it adds neither a prop nor a flight. The props do not wait for the flights, so they are
// complete right after the dispatch.
TEST_F(GridRulesTest, FightWinFliesOneBoxPerUnitAndAddsThePropsAtOnce) {
  load(FloorCells().at(12, 1).at(7, 0, 3, 0, 1));
  pressOnly(7);
  BusRecorder rec({"30621"});
  Value awards = Value::array({Value::object({{"id", 239}, {"number", 2}}), Value::object({{"id", 240}, {"number", 1}}),
                               Value::object({{"id", 241}, {"number", "x"}})});
  const int boxes = model().boxNums;
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, true, awards, 0, 0);
  EXPECT_EQ(model().boxPickProps.size(), 2u);
  EXPECT_EQ(model().boxPickProps[0]["number"].toInt(), 2);
  EXPECT_EQ(model().boxNums, boxes + 1) << "the first flight leaves at once";
  // One ms short of the interval. The two after it reach 401 ms, and 400 more reach 801, just past
  // each departure.
  frame(399);
  EXPECT_EQ(model().boxNums, boxes + 1);
  frame(2);
  EXPECT_EQ(model().boxNums, boxes + 2);
  frame(400);
  EXPECT_EQ(model().boxNums, boxes + 3);
  EXPECT_EQ(status(7), 2);
  EXPECT_EQ(model().gridStatusRecord["8"].toInt(), 2);
}

// The silver and experience sent with a lost fight are ignored, and the guard keeps its neighbours
// locked.
TEST_F(GridRulesTest, LostFightChangesNothing) {
  load(FloorCells().at(12, 1).at(7, 4, 3, 0, 1));
  pressOnly(7);
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, false, Value::array(), 10, 10);
  EXPECT_EQ(status(7), 1);
  EXPECT_EQ(isLight(13), 1);
  EXPECT_EQ(model().silverNums, 0);
}

// Silver lies in 1 to 5, stamina in 6 and 7, an item in 8. Each kind is its own stream that takes
// one cell every 200 ms, so three go at once, 2 and 7 follow at 200 ms, and 3, 4 and 5 at 400, 600
// and 800.
TEST_F(GridRulesTest, PickAllTakesThreeStreamsAndAsksForTheNextFloor) {
  FloorCells f;
  f.at(0, 1);
  for (int p : {1, 2, 3, 4, 5}) f.at(p, 0, 1, 10, 1);
  f.at(6, 0, 2, 5, 1).at(7, 0, 2, 5, 1).at(8, 0, 5, "305:3", 1).at(24, 2, 0, 0, 2);
  load(f);
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_PICK_ALL, "nextLayer");
  // Counts the done cells among those with something to take; the entry at 0 and the exit at 24
  // stay out.
  auto taken = [&] {
    int n = 0;
    for (int p = 1; p <= 8; ++p) n += status(p) == 2;
    return n;
  };
  frame(1);
  EXPECT_EQ(taken(), 3) << "one of each stream at 0 ms";
  EXPECT_EQ(status(1), 2);
  EXPECT_EQ(status(6), 2);
  EXPECT_EQ(status(8), 2);
  frame(200);
  EXPECT_EQ(taken(), 5);
  frame(600);
  EXPECT_EQ(taken(), 8);
  // Five cells of 10 silver each.
  EXPECT_EQ(model().silverNums, 50);
  frame(16);  // the frame that finds all taken
  // The request follows a second after the frame that found everything taken: not yet after 990
  // ms, but after 1010.
  frame(990);
  EXPECT_TRUE(requests("04033").empty());
  frame(20);
  ASSERT_TRUE(heard("04033"));
  EXPECT_EQ(requests("04033")[0]["grid_status"]["2"].toInt(), 2);
}

// With no stream to run, the request goes out without the one second pause. The exit is a final
// one (type 3), so it is "04035" and not "04033".
TEST_F(GridRulesTest, PickAllWithNothingToTakeAsksAtOnce) {
  load(FloorCells().at(0, 1).at(24, 3, 0, 0, 2));
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_PICK_ALL);
  ASSERT_TRUE(heard("04035"));
}

// The entry lights 7, 11, 13 and 17, and the pointer goes to the lowest of them.
TEST_F(GridRulesTest, TutorialPointerMarksTheFirstLitCellAndGoesWithItsTap) {
  load(FloorCells().at(12, 1).at(7, 0, 1, 10));
  core::MessageManager::dispatch(events::ModuleMsgEvent::GUIDE_REQUEST_FUBEN_GRID_LIGHT);
  auto finger = grid->finger();
  ASSERT_TRUE(finger);
  EXPECT_EQ(finger->parent(), &cell(7));
  EXPECT_DOUBLE_EQ(finger->x(), 65);
  EXPECT_DOUBLE_EQ(finger->y(), 65);
  EXPECT_DOUBLE_EQ(finger->pivotX(), 25);
  EXPECT_DOUBLE_EQ(finger->pivotY(), 23);
  // The pointer lies over the cell, so it must let the touch through or the tap it asks for would
  // not reach the tile.
  EXPECT_FALSE(finger->touchable());
  EXPECT_DOUBLE_EQ(finger->fps(), 8);
  EXPECT_TRUE(platform::Juggler::main().contains(finger.get())) << "it plays while on the stage";
  EXPECT_TRUE(cell(7).filter());
  tapCell(7);
  // The tap takes away both the pointer and the cell's filter, and still opens the cell as usual.
  EXPECT_FALSE(grid->finger());
  EXPECT_FALSE(cell(7).filter());
  EXPECT_EQ(status(7), 1);
}

}  // namespace

namespace {

// Adds a boss with a plot to the floor. The node record decides whether the plot plays, and the
// story table decides whether there is anything to play.
class GridBossTest : public GridRulesTest {
 protected:
  // The boss of node 1001 (start plot 501) on the final exit, revealed.
  void loadBoss(int isPass) {
    // The boss stands right below the entry with status 1, so the first tap already asks for the
    // fight.
    load(FloorCells().at(12, 1).at(17, 3, 3, 0, 1), "1", 0, 1000, 1001);
    model().npcUserDB = Value::array({testsupport::fuben::nodeRecord(1001, 101, isPass)});
    // The start plot with lines, so that it plays until its end is signalled.
    Value lines = Value::array();
    for (int i = 1; i <= 2; ++i)
      lines.push(Value::object({{"plot_id", "501"}, {"plot_order", std::to_string(i)}, {"talk_pos", "1"}, {"plot_type", "1"},
                                {"npc_name", "山贼头目"}, {"npc_talk", "此路是我开！"}, {"npc_ico", "0"}}));
    data::StoryDB::getInstance().parse(Value::object({{"data", Value::object({{"table", lines}})}}));
    // The plot runs in the real talk module, which has to be registered before the grid can open
    // it.
    core::ModuleManager::registerModuleFactory(core::ModuleName::TALK,
                                               [] { return core::Module::create<modules::talk::Talk>(); });
    auto& shared = core::Global::assetManager();
    for (const char* n : {"plotTalkBg", "plotTalkHead"})
      if (!shared.getTexture(n)) shared.addTexture(n, testsupport::solidTexture(600, 200, 0x202020));
  }
  void TearDown() override {
    // The story table is a singleton, so the lines would otherwise still be there in the next
    // test.
    data::StoryDB::getInstance().clear();
    GridRulesTest::TearDown();
  }
};

// The node still counts as not passed after a lost fight, so the plot returns for the second try
// and again holds the request back until PLOT_TALK_FINISH.
TEST_F(GridBossTest, BossOfANodeNotPassedPlaysItsPlotBeforeEveryFight) {
  loadBoss(0);
  tapCell(17);
  frames(3);
  EXPECT_TRUE(requests("04037").empty()) << "the plot comes first";
  core::MessageManager::dispatch(events::ModuleMsgEvent::PLOT_TALK_FINISH);
  ASSERT_TRUE(heard("04037"));
  EXPECT_EQ(requests("04037")[0]["index"].toInt(), 18);
  // Lost: the next tap plays the plot again.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, false, Value::array(), 0, 0);
  // Clears the alert layer and hides the loading bar left from the first try, so that the next tap
  // lands on the boss.
  core::Layer3DManager::getInstance().removeAlertAllChild();
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->hide();
  tapCell(17);
  frames(3);
  // Still the single request from the first try, as the second is waiting for the plot.
  EXPECT_EQ(requests("04037").size(), 1u);
  core::MessageManager::dispatch(events::ModuleMsgEvent::PLOT_TALK_FINISH);
  ASSERT_TRUE(heard("04037", 2));
}

// The same boss and plot as above; only the pass mark differs, and no end of a plot has to be
// signalled.
TEST_F(GridBossTest, BossOfAPassedNodeFightsAtOnce) {
  loadBoss(1);
  tapCell(17);
  ASSERT_TRUE(heard("04037"));
}

// One tap does both steps: the exit is revealed and, being empty, passes straight on to 2. The
// status record therefore goes out with 2 for this cell, without a separate 1.
TEST_F(GridRulesTest, FinalExitWithNothingRevealedWithAutoFightFinishesTheNodeAtOnce) {
  core::Config::fubenFight = true;
  load(FloorCells().at(12, 1).at(17, 3, 0, 0, 0));
  tapCell(17);
  ASSERT_TRUE(heard("04035"));
  const Value req = requests("04035")[0];
  EXPECT_EQ(req["index"].toInt(), 18);
  EXPECT_EQ(req["grid_status"]["18"].toInt(), 2);
  EXPECT_EQ(status(17), 2);
  ASSERT_TRUE(grid->chukuoMc());
  EXPECT_TRUE(grid->chukuoMc()->visible());
}

// Slot 3 is the pending one, reported as step 4. The tip replaces the second opening, so the exit
// stops at 1 instead of going on to 2.
TEST_F(GridRulesTest, ExitTipPendingShowsInPlaceOfTheSecondOpening) {
  core::Config::fubenFight = true;
  core::Global::setGuide("0,0,0,1,0,0,0,0");
  load(FloorCells().at(12, 1).at(17, 3, 0, 0, 0));
  tapCell(17);
  ASSERT_TRUE(heard("03040"));
  EXPECT_EQ(requests("03040")[0]["step"].toInt(), 4);
  EXPECT_EQ(status(17), 1);
  EXPECT_TRUE(requests("04035").empty());
  // The tip covers the floor until it is closed.
  auto tip = modules::guide::Guide03::mySp.lock();
  ASSERT_TRUE(tip && tip->parent());
  tip->dispose();
  tapCell(17);
  ASSERT_TRUE(heard("04035")) << "a revealed empty exit still leads on";
}

// Traced by wire number: the first send holds 8 at 2 (reveal and taking merged) and 3 at 1, the
// second holds 3 at 2 and 18 at 2. Cell 2 is no neighbour of the entry; it can be opened because
// the reveal of 7 lights it.
TEST_F(GridRulesTest, StatusRecordGoesOutOnceAndOnlyMovesForward) {
  // Reveal silver (1), take it (2), reveal a guard and fight it (1, sent), win (2), then the exit.
  core::Config::fubenFight = false;
  load(FloorCells().at(12, 1).at(7, 0, 1, 10).at(2, 4, 3).at(17, 2, 0, 0, 0));
  tapCell(7);
  tapCell(7);
  EXPECT_EQ(model().gridStatusRecord["8"].toInt(), 2);
  tapCell(2);
  tapCell(2);
  ASSERT_TRUE(heard("04037"));
  // The fight itself is not played here. The loading bar is hidden and the win is dispatched by
  // hand.
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->hide();
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, true, Value::array(), 0, 0);
  // With the automatic fight off the exit takes three taps: reveal it, make it done, and start the
  // pick-all that ends in the request.
  tapCell(17);
  tapCell(17);
  tapCell(17);
  ASSERT_TRUE(heard("04033"));
  // A key not seen yet reads as 0, so the first state sent for a cell must be above 0 and each
  // later one above the one before.
  std::map<std::string, int> last;
  int sends = 0;
  // The fight request went out before the floor request, and the comparison depends on reading
  // them in that order.
  for (const char* id : {"04037", "04033"})
    for (const auto& r : requests(id)) {
      ++sends;
      for (const auto& [k, v] : r["grid_status"].members()) {
        EXPECT_GT(v.toInt(), last[k.str()]) << "cell " << k.str() << " sent twice or backwards";
        last[k.str()] = v.toInt();
      }
    }
  EXPECT_EQ(sends, 2);
  EXPECT_EQ(last["8"], 2);
  EXPECT_EQ(last["3"], 2);
  EXPECT_EQ(last["18"], 2);
}

}  // namespace

namespace {

TEST_F(GridBossTest, BossWhosePlotHasNoLinesFightsAtOnce) {
  loadBoss(0);
  // The node is still not passed, but with the table emptied there is no plot that could signal
  // its end, so the fight must not wait for one.
  data::StoryDB::getInstance().clear();
  tapCell(17);
  ASSERT_TRUE(heard("04037"));
}

}  // namespace

namespace {

// The exit is already done and nothing lies on the floor, so the tap goes straight to the pick-all
// and its request.
TEST_F(GridRulesTest, PickAllWithoutAReplyFreesTheFloorAfterTenSecondsAndAsksAgain) {
  load(FloorCells().at(12, 1).at(17, 2, 0, 0, 2));
  (*server)->queueSilence("04033");
  BusRecorder rec({"30627"});
  tapCell(17);
  ASSERT_EQ(rec.count("30627"), 1);
  EXPECT_EQ(rec.events[0].second.toText(), "nextLayer");
  ASSERT_TRUE(heard("04033"));
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isShow());
  // The bar stays up at 9 s and is gone at 10.1 s, either side of the ten second limit.
  frame(9000);
  EXPECT_TRUE(bar->isShow());
  frame(1100);
  EXPECT_FALSE(bar->isShow());
  tapCell(17);
  ASSERT_TRUE(heard("04033", 2)) << "nothing left to take: the request at once";
}

// Closing the contest looks at the times left in the cell: with 2 the jar stays and the cell
// remains at 1, with 0 the jar goes and the cell moves to 2.
TEST_F(GridRulesTest, WineClosedWithContestsLeftKeepsTheJarAndUsedUpMakesTheCellDone) {
  load(FloorCells().at(12, 1).at(7, 0, 7, Value::object({{"times", 2}}), 1));
  tapCell(7);
  ASSERT_TRUE(grid->wine());
  // The contest works on the cell's own record, so what it changes there is what the closing
  // reads.
  EXPECT_TRUE(grid->wine()->cell().strictEquals(cell(7).data));
  grid->closeWine();
  EXPECT_FALSE(grid->wine());
  EXPECT_EQ(status(7), 1);
  EXPECT_TRUE(cell(7).drop());
  tapCell(7);
  ASSERT_TRUE(grid->wine()) << "the jar opens the contest again";
  // Uses up the contests in the record itself, without playing them.
  cell(7).data["data"].set("times", 0);
  grid->closeWine();
  EXPECT_EQ(status(7), 2);
  EXPECT_FALSE(cell(7).drop());
  EXPECT_EQ(model().gridStatusRecord["8"].toInt(), 2);
}

// Pooled cells come back with the state of the floor before, so a new floor has to reset them.
// Cell 13 was lit by the old entry at 12 and must be dark beside the new entry at 0.
TEST_F(GridRulesTest, DisposeGivesTheCellsBackToThePoolForTheNextFloor) {
  load(FloorCells().at(12, 1));
  // The addresses are kept only for comparison and are not dereferenced after the grid is gone.
  std::set<const modules::fuben::GridItem*> first;
  for (const auto& c : grid->cells()) first.insert(c.get());
  grid->dispose();
  grid.reset();
  load(FloorCells().at(0, 1));
  int reused = 0;
  // Adds 1 for each cell whose address was in the first floor; 25 means that the whole grid of
  // five by five came from the pool.
  for (const auto& c : grid->cells()) reused += first.count(c.get());
  EXPECT_EQ(reused, 25);
  EXPECT_EQ(status(0), 1);
  EXPECT_EQ(isLight(1), 2);
  EXPECT_EQ(isLight(13), 0) << "nothing of the old floor stays lit";
}

}  // namespace

namespace {

// Where the opening clip and the rising experience stand on the screen, against their cell: the
// effects go on the floor screen (here the stand-in that holds the grid 199 points down).
struct PlaceCase {
  const char* style;
  // Offset of the reveal's experience text from the top left corner of its cell.
  double expDx, expDy;
};

class GridEffectPlaceTest : public GridRulesTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  // Looks only at direct children of the host. A clip placed inside the grid or a cell is not
  // found, and the test then fails.
  std::shared_ptr<platform::MovieClip> openingClip() const {
    for (int i = 0; i < host->numChildren(); ++i)
      if (auto c = std::dynamic_pointer_cast<platform::MovieClip>(host->getChildAt(i))) return c;
    return nullptr;
  }
  // The rising text is a container whose first child is the label. The grid is a container on the
  // same host and is skipped.
  std::shared_ptr<platform::DisplayObjectContainer> risingText(const std::string& text) const {
    for (int i = 0; i < host->numChildren(); ++i) {
      auto g = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(host->getChildAt(i));
      if (!g || g == grid || g->numChildren() == 0) continue;
      auto label = std::dynamic_pointer_cast<platform::ui::Label>(g->getChildAt(0));
      if (label && label->text() == text) return g;
    }
    return nullptr;
  }
  // Positions are compared in stage coordinates, because the cell and the effect hang under
  // different parents.
  platform::Point cellOnStage(int p) const { return cell(p).localToGlobal({0, 0}); }
};

// The entry at 13 lights 18 below it. The clip's offset of 20 left and 25 up is the same for both
// styles, while the text's offset depends on the style.
TEST_P(GridEffectPlaceTest, TheOpeningAndTheRevealsExperienceStandOnTheirCell) {
  const auto& c = GetParam();
  load(FloorCells().at(13, 1).at(18, 0, 1, 10).with(18, "exp", "15"), c.style);
  const auto at = cellOnStage(18);
  tapCell(18);
  ASSERT_EQ(status(18), 1);
  auto clip = openingClip();
  ASSERT_TRUE(clip);
  const auto clipAt = clip->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(clipAt.x, at.x - 20);
  EXPECT_DOUBLE_EQ(clipAt.y, at.y - 25);
  auto exp = risingText("+15");
  ASSERT_TRUE(exp);
  const auto expAt = exp->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(expAt.x, at.x + c.expDx);
  // It has begun to rise (30 points in its first 0.4 s).
  EXPECT_NEAR(expAt.y, at.y + c.expDy, 5);
}

// After a fight the text stands 20 points further left than after a reveal: 10 right of the cell's
// corner in style 1 (30 - 20) and 10 left of it in style 3 (10 - 20).
TEST_P(GridEffectPlaceTest, TheFightResultsExperienceStandsOnItsCell) {
  const auto& c = GetParam();
  load(FloorCells().at(13, 1).at(18, 0, 3, 0, 1), c.style);
  const auto at = cellOnStage(18);
  pressOnly(18);
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, true, Value::array(), 0, 40);
  ASSERT_EQ(status(18), 2);
  auto exp = risingText("+40");
  ASSERT_TRUE(exp);
  const auto expAt = exp->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(expAt.x, at.x - 20 + c.expDx);
  EXPECT_NEAR(expAt.y, at.y + c.expDy, 5);
}

INSTANTIATE_TEST_SUITE_P(Styles, GridEffectPlaceTest,
                         ::testing::Values(PlaceCase{"1", 30, 20}, PlaceCase{"3", 10, 5}),
                         [](const auto& info) { return std::string("Style") + info.param.style; });

}  // namespace

namespace {

// A tap on a closed lit cell without stamina: the purchase as the grid offers it.
class GridStaminaTest : public GridRulesTest {
 protected:
  // Adds the pictures for the dialog and its buttons, each only where the shared store does not
  // hold it yet.
  void SetUp() override {
    GridRulesTest::SetUp();
    if (HasFatalFailure()) return;
    auto& shared = core::Global::assetManager();
    for (const char* n : {"globalBtn1", "globalBtn4", "globalBtn5", "alertBg"})
      if (!shared.getTexture(n)) shared.addTexture(n, testsupport::solidTexture(140, 56, 0x806030));
  }
  // Returns the first Alert on the alert layer, so a dialog left from an earlier case has to be
  // removed before the next tap.
  std::shared_ptr<modules::common::Alert> dialog() const {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildAt(i))) return a;
    return nullptr;
  }
  // Counts exact matches among all toast texts, so callers that run several cases subtract an
  // earlier count.
  int toasts(const std::string& text) const {
    const auto all = toastTexts();
    return static_cast<int>(std::count(all.begin(), all.end(), text));
  }
};

// Gold and vouchers are added up against the price: 30 + 20 meets 50, while 30 + 19 is one short
// and brings the toast. The cancelled case has 100 gold, so its missing request comes from the
// button and not from the price.
TEST_F(GridStaminaTest, WithoutStaminaTheTapOffersThePurchaseAtItsPriceAndOnlyEnoughGoldBuys) {
  struct Case {
    const char* what;
    int yb, vouchers;
    bool ok, buys;
  };
  // The dungeon's price table asks 50 for the first purchase of the day.
  for (const Case& c : {Case{"gold and vouchers make the price", 30, 20, true, true},
                        Case{"one short", 30, 19, true, false}, Case{"cancelled", 100, 0, false, false}}) {
    SCOPED_TRACE(c.what);
    core::Layer3DManager::getInstance().removeAlertAllChild();
    setRole({{"curr_vit", 0}, {"vit_buy_times", 0}, {"yb", c.yb}, {"vouchers", c.vouchers}});
    load(FloorCells().at(12, 1).at(7, 0, 1, 50));
    const auto bought = requests("04028").size();
    const int short0 = toasts("元宝不足");
    tapCell(7);
    auto a = dialog();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->label->text(), "您的体力不足\n\n是否花费50元宝回复体力？");
    EXPECT_EQ(a->style(), modules::common::Alert::All);
    EXPECT_EQ(status(7), 0) << "the cell stays closed";
    frames(6);
    tapOn(c.ok ? a->okBtn : a->cancelBtn);
    frames(3);
    if (c.buys) {
      ASSERT_TRUE(heard("04028", static_cast<int>(bought) + 1));
    } else {
      // Lets the connection run for a moment, so that a request sent by mistake would be counted.
      testnet::pumpFor(20);
      EXPECT_EQ(requests("04028").size(), bought);
    }
    // The toast belongs to a confirmed purchase that cannot be paid; buying and cancelling add
    // none.
    EXPECT_EQ(toasts("元宝不足") - short0, c.ok && !c.buys ? 1 : 0);
    // Even the confirmed purchase does not open the cell or raise the stamina by itself; the
    // player has to tap again once the role has changed.
    EXPECT_EQ(status(7), 0);
    EXPECT_EQ(vit(), 0);
  }
}

// There is gold enough for the price, so the refusal comes from the three purchases already made.
// The tap gives a toast and no dialog.
TEST_F(GridStaminaTest, WithNoPurchaseLeftTheTapOnlySaysThereIsNoStamina) {
  setRole({{"curr_vit", 0}, {"vit_buy_times", 3}, {"yb", 1000}, {"vouchers", 0}});
  load(FloorCells().at(12, 1).at(7, 0, 1, 50));
  tapCell(7);
  EXPECT_EQ(toasts("您的体力不足"), 1);
  EXPECT_FALSE(dialog());
  EXPECT_EQ(status(7), 0);
  testnet::pumpFor(20);
  EXPECT_TRUE(requests("04028").empty());
}

// The reveal's row of the tip, second-opening and sound table, for every content, with the
// auto-fight setting on and off and the row's tutorial slot pending or done.
struct RevealCase {
  const char* name;
  int type, dataType;
  bool autoFight, slotPending;
  const char* tipStep;  // the report the tip sends, "" for no tip
  const char* second;   // the request the second opening sends at once, "" for none
  // 1 when the reveal stops at the opened cell, 2 when the second opening also finishes it.
  int statusAfter;
  const char* sound;
};

class GridRevealRowTest : public GridRulesTest, public ::testing::WithParamInterface<RevealCase> {
 protected:
  // Puts a package with every named sound into the resource tables, so that the reveal finds its
  // sound and the audio has a voice to report.
  void SetUp() override {
    GridRulesTest::SetUp();
    if (HasFatalFailure()) return;
    core::ResourceManager::reset();
    platform::package::PackageWriter w("fight");
    for (auto name : core::SoundName::Definitions) w.definition(std::string(name), "sound", {1, 2, 3});
    core::ResourceManager::RES_DATA["Fight_1"].package = platform::package::Package::parse(w.write());
    core::ResourceManager::RES_TYPE["Fight_1"] = std::string(core::ResourceManager::PACKAGE_TYPE);
  }
  void TearDown() override {
    // The resource tables are static, so the package made for this test is taken out again.
    core::ResourceManager::reset();
    GridRulesTest::TearDown();
  }
  // The sounds of the reveal's rows that were started, in order.
  std::vector<std::string> boxSounds() const {
    std::vector<std::string> out;
    for (auto name : {core::SoundName::BoxBoss, core::SoundName::BoxMonster, core::SoundName::BoxPlayer,
                      core::SoundName::BoxEmpty, core::SoundName::BoxFindMoney, core::SoundName::BoxFindTili,
                      core::SoundName::BoxFindProps})
      if (!audio->voicesOf(std::string(name)).empty()) out.emplace_back(name);
    return out;
  }
};

// An exit is matched before its content: a monster on one gives the exit's sound and tip slot, not
// the monster's.
TEST_P(GridRevealRowTest, TheRevealTakesTheFirstMatchingRow) {
  const auto& c = GetParam();
  core::Config::fubenFight = c.autoFight;
  // The row's slot: 3 for an exit, 1 for a monster, 2 for a player.
  const int slot = (c.type == 2 || c.type == 3) ? 3 : c.dataType == 3 ? 1 : 2;
  std::string guide = "0,0,0,0,0,0,0,0";
  // The guide text alternates digits and commas, so slot n stands at character 2n: slot 3 is
  // character 6.
  if (c.slotPending) guide[2 * slot] = '1';
  core::Global::setGuide(guide);
  // Each content has its own form of value: a number for silver and stamina, id:count for an item,
  // a record for a player, and 0 for the rest.
  Value val = 0;
  if (c.dataType == 1 || c.dataType == 2) val = 5;
  if (c.dataType == 5) val = "239:1";
  if (c.dataType == 4) val = Value::object({{"user_name", "路人"}, {"user_id", "7"}});
  load(FloorCells().at(12, 1).at(7, c.type, c.dataType, val));
  tapCell(7);
  frames(3);
  // Requests travel over a real connection, so the absence checked below means something only
  // after it has had time to deliver.
  testnet::pumpFor(20);
  EXPECT_EQ(status(7), c.statusAfter);
  const auto reports = requests("03040");
  if (*c.tipStep) {
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["step"].toText(), c.tipStep);
    EXPECT_TRUE(core::Layer3DManager::getInstance().hasAlertName("guide03"));
  } else {
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(core::Layer3DManager::getInstance().hasAlertName("guide03"));
  }
  // Checks both requests in every row: the expected one must come once and the other not at all,
  // and an empty name expects neither.
  for (const std::string id : {"04037", "04035"}) EXPECT_EQ(requests(id).size(), id == c.second ? 1u : 0u) << id;
  EXPECT_EQ(boxSounds(), *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
}

// Silver on an exit is taken at once with the automatic fight on and ends at 2, while on a plain
// cell it waits at 1. A pending tip shows even with the automatic fight off. The names become test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, GridRevealRowTest,
    ::testing::Values(
        // An exit, whatever it holds, before a monster on it.
        RevealCase{"GuardedNextExitTipPending", 2, 3, true, true, "4", "", 1, "sound.boxboss"},
        RevealCase{"GuardedNextExitAutoFight", 2, 3, true, false, "", "04037", 1, "sound.boxboss"},
        RevealCase{"GuardedNextExitWaits", 2, 3, false, false, "", "", 1, "sound.boxboss"},
        RevealCase{"NextExitSilverTakenAtOnce", 2, 1, true, false, "", "", 2, "sound.boxboss"},
        RevealCase{"FinalExitBossAutoFight", 3, 3, true, false, "", "04037", 1, "sound.boxboss"},
        RevealCase{"EmptyFinalExitAutoFight", 3, 0, true, false, "", "04035", 2, "sound.boxboss"},
        RevealCase{"EmptyFinalExitTipPending", 3, 0, true, true, "4", "", 1, "sound.boxboss"},
        RevealCase{"MonsterTipPending", 0, 3, true, true, "2", "", 1, "sound.boxMonster"},
        RevealCase{"MonsterAutoFight", 0, 3, true, false, "", "04037", 1, "sound.boxMonster"},
        RevealCase{"MonsterWaits", 0, 3, false, false, "", "", 1, "sound.boxMonster"},
        RevealCase{"GuardTipPending", 4, 3, false, true, "2", "", 1, "sound.boxMonster"},
        RevealCase{"PlayerTipPending", 0, 4, true, true, "3", "", 1, "sound.boxPlayer"},
        RevealCase{"PlayerNeverOpensAgain", 0, 4, true, false, "", "", 1, "sound.boxPlayer"},
        RevealCase{"Nothing", 0, 0, true, false, "", "", 1, "sound.boxEmpty"},
        RevealCase{"Silver", 0, 1, true, false, "", "", 1, "sound.boxFindMoney"},
        RevealCase{"Stamina", 0, 2, true, false, "", "", 1, "sound.boxFindTili"},
        RevealCase{"Item", 0, 5, true, false, "", "", 1, "sound.boxFindProps"},
        RevealCase{"WineMakesNoSound", 0, 7, true, false, "", "", 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
