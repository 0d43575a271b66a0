/*
 * Plays the tower map against scripted replies: entering, tapping floors, climbing after a win and
 * sweeping through floors already starred. A join reply fills the model, and the ladder shows a
 * window of its floors around the player. Fights go out as 04097 and sweep steps as 04102, and a
 * successful step moves the player up. The model is a single shared instance that outlives the
 * screens, so a sweep can go on after the map has been replaced and built again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/LadderItem.h"
#include "modules/activity/shilianta/view/MapLadder.h"
#include "modules/activity/shilianta/view/FanPaiUI.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/common/Alert.h"
#include "modules/activity/shilianta/view/StartUI.h"
#include "platform/value/Json.h"
#include "support/tower/TowerFixture.h"

namespace {

namespace slt = modules::activity::shilianta;
using platform::Value;

class TowerLadderTest : public testsupport::TowerTest {
 protected:
  // The helpers look the map up on each call, because leaving the screen replaces it; they need a
  // map to be up.
  slt::SLTMap& map() { return *module()->view()->map(); }
  slt::MapLadder& ladder() { return *map().ladder; }
  slt::ShiLianTaModel& model() { return slt::ShiLianTaModel::getInstance(); }
  // The items cover a window, not the whole tower, so a floor outside it gives null; hidden items
  // do not count even if their number matches.
  std::shared_ptr<slt::LadderItem> item(int floor) {
    for (const auto& it : ladder().items)
      if (it->visible() && it->number() == floor) return it;
    return nullptr;
  }
  // Starts from the fixture role again, so fields set by an earlier call, such as vip_lv, fall
  // back to the fixture's.
  void role(std::initializer_list<std::pair<std::string, Value>> fields) {
    Value r = fixtureRole();
    for (const auto& [k, v] : fields) r.set(k, v);
    data::DataManager::setData("role_data", r);
  }
  bool toasted(const std::string& text) {
    const auto t = toasts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  std::shared_ptr<modules::common::Alert> alert() {
    auto layer = layers.alertLayer();
    return layer ? std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildByName(modules::common::Alert::NAME))
                 : nullptr;
  }
  // An undefined join stands for the fixture reply. The reply is queued before the tap that asks
  // for it. The frames after the wait run only if the map came up, and the comma makes that branch
  // true.
  bool openMap(const Value& join = Value()) {
    if (!enterReady()) return false;
    queue("04093", join.isUndefined() ? fixture("04093") : join);
    tapOn(module()->view()->ready()->enterBtn);
    return until([&] { return module()->view()->map() != nullptr; }) && (frames(3), true);
  }
  // Starts a sweep whose first step (floor 1004) the stand-in leaves unanswered, opens the start
  // screen, answers the step with `body` while it is open, and goes back to the map.
  bool stepAnsweredOffTheMap(const Value& body) {
    // VIP 1 is needed for the sweep to start.
    role({{"vip_lv", "1"}});
    if (!openMap()) return false;
    (*server)->queueSilence("04102");
    tapOn(map().saodangBtn);
    if (!until([&] { return requestsOf("04102") == 1; })) return false;
    pressGap();
    tapOn(map().danyao);
    // The map must be gone before the answer is pushed, so that the answer finds no ladder on
    // screen to handle it.
    if (!until([&] { return module()->view()->start() && !module()->view()->map(); })) return false;
    (*server)->push("04102", platform::json::stringify(body));
    settle(5);
    pressGap();
    tapOn(module()->view()->start()->backBtn);
    return until([&] { return module()->view()->map() != nullptr; });
  }
  // Floors are numbered from 1001; the first passed ones have two stars and the rest none. With 8
  // and 5, floor 1005 is the last one passed and 1006 is next. The lottery of 0 lets the join open
  // the map rather than the flip.
  Value joinWith(int floors, int passed) {
    Value list = Value::array();
    for (int i = 1; i <= floors; ++i)
      list.push(Value::object({{"node_id", 1000 + i}, {"star", i <= passed ? "2" : "0"},
                               {"pass_times", i <= passed ? "1" : "0"}, {"node_ico", "1"}}));
    return Value::object({{"data", list}, {"showLottery", Value::object({{"lottery", 0}})}});
  }
};

TEST_F(TowerLadderTest, WindowStartsAtThePlayerWithTheFormulaOffset) {
  ASSERT_TRUE(openMap());
  EXPECT_EQ(ladder()._playerIndex, 3);
  EXPECT_EQ(ladder()._startNums, 3);
  EXPECT_EQ(ladder()._maxNums, 13);
  ASSERT_TRUE(model().nextNodeId);
  EXPECT_EQ(*model().nextNodeId, 1004);
  // Odd start: -(y(8) + 50) with y(8) = 940 - 306 * 4; even start: -(y(9) + 65) with y(9) = 783 - 306 * 4.
  EXPECT_DOUBLE_EQ(ladder().y(), 234);
  // For start 4 this is 783 - 1224 + 65 = -376, negated; start 3 above gives 940 - 1224 + 50 =
  // -234, negated.
  EXPECT_DOUBLE_EQ(slt::MapLadder::offsetFor(4), 376);
  ASSERT_TRUE(item(3));
  EXPECT_TRUE(item(3)->enemy->head && item(3)->enemy->head->visible());
  EXPECT_EQ(item(4)->enemy->figure->name(), "SLT_S9") << "node_ico 2";
  EXPECT_EQ(item(5)->enemy->figure->name(), "SLT_S8") << "node_ico 1";
  EXPECT_EQ(item(5)->enemy->stars->shown(), 2);
}

TEST_F(TowerLadderTest, ShortTowerStartsAtZeroAndHidesTheRest) {
  ASSERT_TRUE(openMap(joinWith(3, 0)));
  EXPECT_EQ(ladder()._startNums, 0);
  int shown = 0;
  for (const auto& it : ladder().items) shown += it->visible() ? 1 : 0;
  // Three floors and the start entry make four; the spare items stay hidden.
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(item(0)->enemy->stars->shown(), 0);
  EXPECT_EQ(item(0)->enemy->nums->text->text(), "0");
}

TEST_F(TowerLadderTest, TapRules) {
  ASSERT_TRUE(openMap());
  tapOn(item(5)->enemy->figure);
  EXPECT_TRUE(toasted("前置关卡未通关，请先尝试击杀第1004关"));
  pressGap();
  tapOn(item(3)->enemy->head);
  EXPECT_EQ(requestsOf("04097"), 0);
  // A lost run with a paid revive asks first; 19 yuanbao and vouchers together are too few.
  model().lifeStatus = 1;
  model().reliveYB = 20;
  // 15 and 4.9 count as 19 because the fraction is cut; rounding would reach the price of 20.
  role({{"yb", "15"}, {"vouchers", "4.9"}});
  pressGap();
  tapOn(item(4)->enemy->figure);
  frames(8);
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->label->text(), "是否花费20元宝复活？");
  tapOn(alert()->okBtn);
  EXPECT_TRUE(toasted("元宝不足"));
  frames(12);
  // 16 and 4 make exactly 20, which is enough.
  role({{"yb", "16"}, {"vouchers", "4"}});
  pressGap();
  tapOn(item(4)->enemy->figure);
  frames(8);
  ASSERT_TRUE(alert());
  tapOn(alert()->okBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04097") == 1; }));
  EXPECT_EQ(sentFor("04097")[0]["node_id"].toInt(), 1004);
  EXPECT_TRUE(loadingBarUp());
}

TEST_F(TowerLadderTest, FreeReviveFightsWithoutADialog) {
  ASSERT_TRUE(openMap());
  model().lifeStatus = 1;
  model().reliveYB = 0;
  tapOn(item(4)->enemy->figure);
  ASSERT_TRUE(until([&] { return requestsOf("04097") == 1; }));
  EXPECT_FALSE(alert());
}

TEST_F(TowerLadderTest, WinClimbsOneFloor) {
  ASSERT_TRUE(openMap());
  // The arguments are the stars won, whether a flip is due, and the floor.
  core::MessageManager::dispatch(events::ModuleMsgEvent::SHILIANTA_UPDATE_NODE_STATE, 2, 0, 1004);
  EXPECT_TRUE(ladder().moving());
  frames(30);
  EXPECT_FALSE(ladder().moving());
  EXPECT_EQ(ladder()._playerIndex, 4);
  EXPECT_EQ(ladder()._startNums, 4);
  EXPECT_DOUBLE_EQ(ladder().y(), slt::MapLadder::offsetFor(4));
  EXPECT_EQ(model().floor(4).starCount(), 2);
  EXPECT_TRUE(model().floor(4).passed());
  EXPECT_EQ(*model().nextNodeId, 1005);
  EXPECT_TRUE(item(4)->enemy->head->visible());
  EXPECT_TRUE(item(9));
}

TEST_F(TowerLadderTest, WinNearTheTopMovesThePlayerInPlaceAndAFlipFollows) {
  ASSERT_TRUE(openMap(joinWith(8, 5)));
  // With eight floors the window rests at 3 although the player stands on 5, so a win moves only
  // the player inside it.
  EXPECT_EQ(ladder()._startNums, 3);
  core::MessageManager::dispatch(events::ModuleMsgEvent::SHILIANTA_UPDATE_NODE_STATE, 3, 1, 1006);
  EXPECT_FALSE(ladder().moving());
  EXPECT_EQ(ladder()._startNums, 3);
  EXPECT_TRUE(item(6)->enemy->head->visible());
  EXPECT_FALSE(item(5)->enemy->head->visible());
  EXPECT_TRUE(item(5)->enemy->figure->visible());
  // The flip waits a moment after the win: none at 500, due after another 150.
  frame(500);
  EXPECT_FALSE(module()->view()->fanpai());
  frame(150);
  ASSERT_TRUE(until([&] { return module()->view()->fanpai() != nullptr; }));
}

TEST_F(TowerLadderTest, AllPassedLeavesThePlayerOnTopAndNothingToSweep) {
  role({{"vip_lv", "1"}});
  ASSERT_TRUE(openMap(joinWith(8, 8)));
  EXPECT_EQ(ladder()._playerIndex, 8);
  EXPECT_FALSE(model().nextNodeId);
  tapOn(item(8)->enemy->head);
  tapOn(map().saodangBtn);
  EXPECT_TRUE(toasted("没有可扫荡的关卡了"));
  EXPECT_EQ(requestsOf("04097"), 0);
}

TEST_F(TowerLadderTest, SweepRefusals) {
  ASSERT_TRUE(openMap());
  tapOn(map().saodangBtn);
  EXPECT_TRUE(toasted("VIP1开启扫荡"));
}

TEST_F(TowerLadderTest, OnlyTheTopFloorLeftIsNothingToSweep) {
  role({{"vip_lv", "1"}});
  // Floor 1008 is the only one left and has no stars either, so this toast shows that the top
  // floor is ruled out before the stars are looked at.
  ASSERT_TRUE(openMap(joinWith(8, 7)));
  tapOn(map().saodangBtn);
  EXPECT_TRUE(toasted("没有可扫荡的关卡了"));
  EXPECT_FALSE(model().isSaodang);
}

TEST_F(TowerLadderTest, SweepOfAnUnstarredFloorIsRefused) {
  role({{"vip_lv", "1"}});
  // The next floor, 1003, has no stars, so no sweep starts.
  ASSERT_TRUE(openMap(joinWith(8, 2)));
  tapOn(map().saodangBtn);
  EXPECT_TRUE(toasted("只能扫荡已通关关卡"));
  EXPECT_FALSE(model().isSaodang);
}

TEST_F(TowerLadderTest, SweepTimingAndEnd) {
  role({{"vip_lv", "1"}});
  ASSERT_TRUE(openMap());
  tapOn(map().saodangBtn);
  EXPECT_TRUE(model().isSaodang);
  EXPECT_TRUE(map().cancelBtn->visible());
  EXPECT_FALSE(map().saodangBtn->visible());
  ASSERT_TRUE(ladder().clip);
  // The first step goes out with a delay after the tap: none after 1000, one after 60 more.
  frame(1000);
  settle(3);
  EXPECT_EQ(requestsOf("04102"), 0);
  frame(60);
  ASSERT_TRUE(until([&] { return requestsOf("04102") == 1; }));
  EXPECT_EQ(sentFor("04102")[0]["node_id"].toInt(), 1004);
  ASSERT_TRUE(until([&] { return ladder()._playerIndex == 4; }));
  EXPECT_EQ(model().floor(4).starCount(), 3) << "a swept floor shows three flags";
  // The four starred floors go one after the other; the unstarred eighth ends the sweep.
  ASSERT_TRUE(until([&] { return toasted("扫荡结束"); }));
  // Floors 4 to 7 are swept with one request each, so the player ends on 7 after four.
  EXPECT_EQ(ladder()._playerIndex, 7);
  EXPECT_EQ(requestsOf("04102"), 4);
  EXPECT_FALSE(model().isSaodang);
  EXPECT_TRUE(map().saodangBtn->visible());
  EXPECT_FALSE(map().cancelBtn->visible());
  EXPECT_EQ(item(7)->enemy->stars->shown(), 3);
}

TEST_F(TowerLadderTest, CancelStopsBothPendingWaits) {
  role({{"vip_lv", "1"}});
  ASSERT_TRUE(openMap());
  tapOn(map().saodangBtn);
  EXPECT_TRUE(ladder().stepPending());
  pressGap();
  tapOn(map().cancelBtn);
  EXPECT_FALSE(ladder().stepPending());
  EXPECT_FALSE(model().isSaodang);
  // Waits well past the step's delay, so a timer left running would show up as a request.
  seconds(3);
  settle(5);
  EXPECT_EQ(requestsOf("04102"), 0);
}

TEST_F(TowerLadderTest, RefusedOrEmptyStepEndsTheSweep) {
  role({{"vip_lv", "1"}});
  ASSERT_TRUE(openMap());
  (*server)->queueRefusal("04102", "no");
  tapOn(map().saodangBtn);
  ASSERT_TRUE(until([&] { return !model().isSaodang; }));
  EXPECT_EQ(ladder()._playerIndex, 3);
  EXPECT_TRUE(map().saodangBtn->visible());
  // This reply has no data part; like the refusal, it must end the sweep without moving the player
  // or asking again.
  queue("04102", Value::object({{"lottery", 0}}));
  pressGap();
  tapOn(map().saodangBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04102") == 2; }));
  ASSERT_TRUE(until([&] { return !model().isSaodang; }));
  EXPECT_EQ(ladder()._playerIndex, 3);
  seconds(3);
  settle(5);
  EXPECT_EQ(requestsOf("04102"), 2);
}

TEST_F(TowerLadderTest, BackButtonAsksForTheReadyDataAndStopsFurtherSteps) {
  role({{"vip_lv", "1"}});
  ASSERT_TRUE(openMap());
  tapOn(map().saodangBtn);
  pressGap();
  tapOn(map().backBtn);
  EXPECT_FALSE(model().isSaodang);
  ASSERT_TRUE(until([&] { return module()->view()->ready() != nullptr; }));
  EXPECT_EQ(requestsOf("04090"), 2);
  seconds(4);
  settle(5);
  // One step may already have left before the sweep was stopped, so the bound is one and not zero.
  EXPECT_LE(requestsOf("04102"), 1);
}

// The step's reply reaches the model while the start screen has replaced the map: the map built
// afterwards stands on the swept floor and sweeps on from the next one.
TEST_F(TowerLadderTest, AStepAnsweredWhileTheStartScreenIsOpenIsNotSentAgain) {
  ASSERT_TRUE(stepAnsweredOffTheMap(Value::object({{"data", Value::object({{"lottery", 0}, {"node_id", "1004"}})}})));
  EXPECT_EQ(ladder()._playerIndex, 4);
  EXPECT_EQ(model().floor(4).starCount(), 3);
  EXPECT_TRUE(model().floor(4).passed());
  EXPECT_EQ(*model().nextNodeId, 1005);
  EXPECT_TRUE(map().cancelBtn->visible());
  // The new map asks for 1005; a second request for 1004 would mean the answer had been lost.
  ASSERT_TRUE(until([&] { return requestsOf("04102") == 2; }));
  EXPECT_EQ(sentFor("04102")[1]["node_id"].toInt(), 1005);
}

TEST_F(TowerLadderTest, AStepWithAFlipAnsweredOffTheMapOpensTheFlipFromTheNextMap) {
  ASSERT_TRUE(stepAnsweredOffTheMap(Value::object({{"data", Value::object({{"lottery", 1}, {"node_id", "1004"}})}})));
  EXPECT_EQ(model().lotteryNodeId, 1004);
  ASSERT_TRUE(until([&] { return module()->view()->fanpai() != nullptr; }));
  EXPECT_TRUE(model().isSaodang) << "the map after the flip sweeps on";
  // Stays at one because the flip comes before the next step.
  EXPECT_EQ(requestsOf("04102"), 1);
}

TEST_F(TowerLadderTest, ARefusedStepAnsweredOffTheMapEndsTheSweep) {
  ASSERT_TRUE(stepAnsweredOffTheMap(Value::object({{"err", "no"}})));
  EXPECT_FALSE(model().isSaodang);
  EXPECT_TRUE(map().saodangBtn->visible());
  EXPECT_EQ(ladder()._playerIndex, 3);
  // The map built afterwards must not take the sweep up again.
  seconds(3);
  settle(5);
  EXPECT_EQ(requestsOf("04102"), 1);
}

}  // namespace
