// The feature tours on the display layers, with named stand-ins for the feature screens: the home
// picture that only its click quad answers, the switch it makes itself, the second picture on its
// layer, and the end on the feature's signal or on the tour's own touch.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/guide/GuideArrow.h"
#include "modules/guide/Guide20Family.h"
#include "modules/guide/Guide28.h"
#include "modules/guide/Guide29.h"
#include "modules/guide/Guide30.h"
#include "modules/home/FeatureHooks.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"
#include "support/hud/HudFixture.h"

namespace {

using core::MessageManager;
using modules::guide::Guide20Family;
using modules::guide::TourBase;
using platform::Value;
using testsupport::StubModules;
using E = events::ModuleMsgEvent;

// Holds the shared ground for the tours: no server, stub modules that record what is opened, and
// home as the current module. Tours are driven by stage taps and by messages on the bus, and each
// test checks which display layer holds the tour at each stage.
class TourFeatureTest : public testsupport::HudTest {
 protected:
  bool withServer() const override { return false; }
  void SetUp() override {
    HudTest::SetUp();
    StubModules::reset();
    StubModules::registerNames({"home.Home", "buddhist.Buddhist", "top.Top", "hock.Hock", "side.Side", "gem.Gem",
                                "friend.Friend", "task.Task", "lottery.Lottery"});
    core::ModuleManager::switchModule("home.Home");
    // Drops the record of home's own opening, so that the stub's list holds only what a test
    // causes. The registered names stay in force.
    StubModules::reset();
  }
  void TearDown() override {
    // Disposing of a tour takes it out of held, so the loop runs over a copy of the map; erasing
    // from the map being walked would break the iteration.
    for (auto& [name, tour] : std::map(Guide20Family::held)) tour->dispose();
    // The local copy keeps the tour alive while dispose clears the static pointer; the same goes
    // for the two below.
    if (auto t = modules::guide::Guide28::mySp) t->dispose();
    if (auto t = modules::guide::Guide29::mySp) t->dispose();
    if (auto t = modules::guide::Guide30::mySp) t->dispose();
    modules::home::FeatureHooks::reset();
    HudTest::TearDown();
  }
  // A tip that is not a GuideArrow is left out, so it shows up in a comparison as a shorter list.
  static std::vector<std::string> tipTexts(const TourBase& t) {
    std::vector<std::string> out;
    for (const auto& tip : t.tips())
      if (auto a = std::dynamic_pointer_cast<modules::common::guide::GuideArrow>(tip)) out.push_back(a->label()->text());
    return out;
  }
  // True when no layer holds the tour or any of its pieces.
  bool goneFromLayers(const TourBase& t) {
    return t.parent() == nullptr && t.numChildren() == 0 && !layers.hasAlertName(t.name());
  }
  static void centreOf(const platform::QuadPtr& q, double& x, double& y) {
    x = q->x() + q->width() / 2;
    y = q->y() + q->height() / 2;
  }
};

// Runs the same home picture through seven guides. The quad is the only spot that answers, and the
// tour itself switches to the feature.
TEST_F(TourFeatureTest, EachHomePictureOpensItsFeatureOnlyByItsQuad) {
  struct Case {
    int guide;
    const char* tip;
    double qx, qy, qw, qh;
    const char* opens;
  } cases[] = {
      {20, "点此进入藏经阁", 434, 371, 80, 90, "buddhist.Buddhist"},
      {21, "    点此进入排行榜", 25, 212, 80, 80, "top.Top"},
      {22, "点此进入典当", 340, 486, 80, 80, "hock.Hock"},
      {23, "点此进入阵营", 330, 225, 80, 80, "side.Side"},
      {24, "点此进入玉石坊", 125, 409, 80, 80, "gem.Gem"},
      {25, "       点此进入聚义塔", 15, 440, 80, 80, "friend.Friend"},
      {26, "点此进入每日任务", 400, 122, 100, 100, "task.Task"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.guide);
    // The previous case left its feature as the current module, so home is brought back and the
    // record emptied before the next tour is made.
    core::ModuleManager::switchModule("home.Home");
    StubModules::reset();
    auto tour = Guide20Family::create(c.guide);
    ASSERT_TRUE(tour);
    tour->stepOne();
    EXPECT_EQ(tour->parent(), layers.alertLayer().get());
    EXPECT_DOUBLE_EQ(layers.alertVeil()->alpha(), 0);
    EXPECT_EQ(tipTexts(*tour), std::vector<std::string>{c.tip});
    EXPECT_EQ(tour->quad()->x(), c.qx);
    EXPECT_EQ(tour->quad()->y(), c.qy);
    EXPECT_EQ(tour->quad()->width(), c.qw);
    EXPECT_EQ(tour->quad()->height(), c.qh);
    EXPECT_EQ(tour->state(), "one");
    // The first tour still holds its name on the alert layer, so create returns null instead of a
    // second tour.
    EXPECT_FALSE(Guide20Family::create(c.guide)) << "the alert layer refuses a second one";

    // Just beside the quad, and on the ring: the veil takes the touch.
    tap(c.qx + c.qw + 2, c.qy + c.qh / 2);
    // For guide 20 the two outside taps land at (516, 416) and (432, 369), each two units off the
    // quad. The tap that counts lands at its centre, (474, 416).
    tap(c.qx - 2, c.qy - 2);
    EXPECT_TRUE(StubModules::opened.empty());
    tap(c.qx + c.qw / 2, c.qy + c.qh / 2);
    EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{c.opens});
    tour->dispose();
    EXPECT_TRUE(goneFromLayers(*tour));
    EXPECT_TRUE(Guide20Family::held.empty());
  }
}

// After the quad is tapped these tours leave the alert layer for the layer given in the table,
// with ring and quad hidden. From then on only the feature's own signal ends them.
TEST_F(TourFeatureTest, SignalToursLeaveTheirTipOnTheFeatureUntilItsSignal) {
  struct Case {
    int guide;
    std::vector<std::string> tips;
    // Compared by pointer with the tour's parent, so the table names the very layer object and not
    // just a kind of layer.
    platform::SpritePtr layer;
    const char* signal;
  } cases[] = {
      {21, {"可查看玩家信息    "}, layers.globalEffectLayer, E::MODULE_TOP_TIPS_DESTROY},
      {22, {"点击典当可获得银币         "}, layers.globalEffectLayer, E::MODULE_HOCK_TIPS_DESTROY},
      {23, {"点击可加入邪派", "点击可加入正派       "}, layers.windowLayer, E::MODULE_SIDE_TIPS_DESTROY},
      {25, {"点此撞缘分"}, layers.sceneLayer, E::MODULE_FRIEND_TIPS_DESTROY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.guide);
    core::ModuleManager::switchModule("home.Home");
    auto tour = Guide20Family::create(c.guide);
    tour->stepOne();
    double x, y;
    centreOf(tour->quad(), x, y);
    tap(x, y);
    EXPECT_EQ(tour->parent(), c.layer.get());
    EXPECT_FALSE(layers.hasAlertName(tour->name()));
    EXPECT_EQ(tipTexts(*tour), c.tips);
    EXPECT_FALSE(tour->ring()->visible());
    EXPECT_FALSE(tour->quad()->visible());
    // Another feature's signal is not this tour's.
    MessageManager::dispatch(std::string(c.signal) == E::MODULE_TASK_TIPS_DESTROY ? E::MODULE_FUBEN_TIPS_DESTROY
                                                                       : E::MODULE_TASK_TIPS_DESTROY);
    // None of the four cases ends on the task signal, so that is the foreign one sent each time.
    EXPECT_FALSE(tour->ended());
    MessageManager::dispatch(c.signal);
    EXPECT_TRUE(tour->ended());
    EXPECT_TRUE(goneFromLayers(*tour));
    EXPECT_TRUE(Guide20Family::held.empty());
  }
}

TEST_F(TourFeatureTest, TheComprehensionTourOpensTheMindPageAndAsksItOnce) {
  // Starts from a value other than 0, so the 0 checked after the tap can only come from the tour's
  // switch.
  modules::home::FeatureHooks::buddhistPage = 1;
  testsupport::BusRecorder bus({E::GUIDE_REQUEST_CANGJINGGE_LINWU});
  auto tour = Guide20Family::create(20);
  tour->stepOne();
  tap(434 + 40, 371 + 45);
  EXPECT_EQ(modules::home::FeatureHooks::buddhistPage, 0);
  EXPECT_EQ(tour->parent(), layers.alertLayer().get());
  EXPECT_EQ(tipTexts(*tour), std::vector<std::string>{"领悟可以增加侠士属性"});
  EXPECT_EQ(tour->ring()->x(), 378);
  EXPECT_EQ(tour->quad()->x(), 398);
  EXPECT_EQ(tour->quad()->width(), 150);
  EXPECT_EQ(tour->state(), "two");
  tap(100, 100);
  EXPECT_EQ(bus.count(E::GUIDE_REQUEST_CANGJINGGE_LINWU), 0);
  // Both taps hit the centre of the second quad, x being 398 + 75 = 473. The first ends the tour
  // and the second finds nothing there, so the request is counted once.
  tap(398 + 75, 728 + 30);
  tap(398 + 75, 728 + 30);
  EXPECT_EQ(bus.count(E::GUIDE_REQUEST_CANGJINGGE_LINWU), 1);
  EXPECT_TRUE(tour->ended());
  EXPECT_TRUE(goneFromLayers(*tour));
}

TEST_F(TourFeatureTest, TheGemTourKeepsItsQuadThenEndsOnTheNextTouchAnywhere) {
  // The gem tour can end in two ways, by a touch or by the feature's signal, and both must leave
  // the layers in the same state.
  for (bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal);
    core::ModuleManager::switchModule("home.Home");
    auto tour = Guide20Family::create(24);
    tour->stepOne();
    tap(125 + 40, 409 + 40);
    EXPECT_EQ(tour->parent(), layers.globalEffectLayer.get());
    // The full-screen quad can take touches only while its layer does. The tour switches that on,
    // and either ending has to switch it off again, as checked below.
    EXPECT_TRUE(layers.globalEffectLayer->touchable());
    EXPECT_EQ(tipTexts(*tour), std::vector<std::string>{"点击可镶嵌宝石"});
    EXPECT_TRUE(tour->quad()->visible());
    EXPECT_EQ(tour->quad()->width(), 640);
    EXPECT_EQ(tour->quad()->height(), 960);
    EXPECT_EQ(stage->hitTest({320, 600}), tour->quad().get()) << "the gem screen gets no touch";
    if (bySignal) MessageManager::dispatch(E::MODULE_GEMINLAY_TIPS_DESTROY);
    else tap(320, 600);
    EXPECT_TRUE(tour->ended());
    EXPECT_FALSE(layers.globalEffectLayer->touchable());
    EXPECT_TRUE(goneFromLayers(*tour));
  }
}

// This tour has two pictures after home: a full-screen one on the alert layer that any touch
// passes, then one on the effect layer that waits for the signal.
TEST_F(TourFeatureTest, TheTasksTourPassesAThirdPictureBeforeItsSignal) {
  auto tour = Guide20Family::create(26);
  tour->stepOne();
  tap(400 + 50, 122 + 50);
  EXPECT_EQ(tour->parent(), layers.alertLayer().get());
  EXPECT_EQ(tipTexts(*tour), std::vector<std::string>{"完成任务可获得活跃点        "});
  EXPECT_FALSE(tour->ring()->visible());
  EXPECT_EQ(tour->quad()->width(), 640);
  // Sent one picture too early on purpose; the same message ends the tour further down.
  MessageManager::dispatch(E::MODULE_TASK_TIPS_DESTROY);
  EXPECT_FALSE(tour->ended()) << "the signal counts only after the third picture";
  // The quad is 640 wide and covers the screen, so a tap near the bottom left corner is as good as
  // any other.
  tap(20, 900);
  EXPECT_EQ(tour->parent(), layers.globalEffectLayer.get());
  EXPECT_FALSE(layers.hasAlertName(tour->name()));
  EXPECT_EQ(tipTexts(*tour), std::vector<std::string>{"活跃点数可领取对应的礼包"});
  EXPECT_EQ(tour->state(), "");
  MessageManager::dispatch(E::MODULE_TASK_TIPS_DESTROY);
  EXPECT_TRUE(tour->ended());
  EXPECT_TRUE(goneFromLayers(*tour));
}

// Unlike the tours above, this one has no home picture: stepOne puts the tip straight onto the
// window layer.
TEST_F(TourFeatureTest, TheDropsTourWaitsOnTheWindowLayerForTheDropList) {
  auto tour = modules::guide::Guide28::create();
  tour->stepOne();
  EXPECT_EQ(tour->parent(), layers.windowLayer.get());
  EXPECT_EQ(tipTexts(*tour), std::vector<std::string>{"点此可查看副本掉落"});
  EXPECT_EQ(tour->tips().front()->x(), 150);
  MessageManager::dispatch(E::MODULE_FUBEN_TIPS_DESTROY);
  EXPECT_TRUE(tour->ended());
  EXPECT_FALSE(modules::guide::Guide28::mySp);
  EXPECT_TRUE(goneFromLayers(*tour));
}

// The tour moves on by module-shown messages and one identity reply. Status 1 gets a tip on the
// window layer that waits for its signal; statuses 2 and 3 end the tour as soon as the reply is
// taken.
TEST_F(TourFeatureTest, TheDiscipleTourPointsAWandererAtTheTakingTab) {
  struct Case {
    int status;
    bool tip;
  } cases[] = {{1, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    { modules::guide::Guide29 start; }
    // This copy keeps the tour readable after it ends and mySp is cleared.
    auto tour = modules::guide::Guide29::mySp;
    ASSERT_TRUE(tour) << "the tour outlives the object that started it";
    EXPECT_EQ(tour->parent(), nullptr) << "nothing before the information page shows";
    MessageManager::dispatch(E::MOD_SHOW);
    EXPECT_EQ(tour->parent(), layers.alertLayer().get());
    EXPECT_EQ(tipTexts(*tour), std::vector<std::string>{"云游夺徒可获得大量经验"});
    EXPECT_EQ(tour->quad()->x(), 207);
    EXPECT_EQ(tour->ring()->x(), 158);
    tap(207 + 40, 125 + 40);
    EXPECT_EQ(tour->state(), "");
    // The identity reply before the disciples page shows is not the tour's.
    MessageManager::dispatch(E::STUDENT_ROLE, Value::object({{"data", Value::object({{"user_status", 2}})}}));
    // The early reply carried status 2, which ends the tour when it is taken, so a tour still
    // running shows that it was ignored.
    EXPECT_FALSE(tour->ended());
    // The second module-shown message stands for the disciples page; from here the identity reply
    // counts.
    MessageManager::dispatch(E::MOD_SHOW);
    MessageManager::dispatch(E::STUDENT_ROLE, Value::object({{"data", Value::object({{"user_status", c.status}})}}));
    EXPECT_FALSE(layers.hasAlertName(tour->name()));
    if (c.tip) {
      EXPECT_EQ(tour->parent(), layers.windowLayer.get());
      EXPECT_EQ(tipTexts(*tour), std::vector<std::string>{"点击可抢夺徒弟"});
      EXPECT_EQ(tour->tips().front()->x(), 240);
      MessageManager::dispatch(E::MODULE_SIDE_XIA_DESTROY);
    }
    EXPECT_TRUE(tour->ended());
    EXPECT_FALSE(modules::guide::Guide29::mySp);
    EXPECT_TRUE(goneFromLayers(*tour));
  }
}

// Walls are pieces that take the touch wherever they lie, leaving open only the spot the player
// should press. The set is replaced when the lottery becomes the current module.
TEST_F(TourFeatureTest, TheLotteryTourWallsOffAllButTheButtonThenTheBoard) {
  using modules::guide::Guide30;
  // Made while home is current and shown: the home walls come at once.
  auto tour = Guide30::create();
  EXPECT_EQ(tour->parent(), layers.NavLayer.get());
  ASSERT_EQ(tour->walls().size(), 3u);
  // Looks only at the topmost object hit, so a wall covered by something else at that point does
  // not count.
  auto wallAt = [&](double x, double y) {
    const auto* hit = stage->hitTest({x, y});
    for (const auto& w : tour->walls())
      if (hit == w.get()) return true;
    return false;
  };
  EXPECT_FALSE(wallAt(570, 370)) << "the lottery button's spot";
  using Points = std::vector<std::pair<double, double>>;
  // (495, 370), (570, 315) and (570, 425) lie left of, above and below the button's spot, so they
  // pin down the size of the gap from three sides.
  for (auto [x, y] : Points{{100, 100}, {495, 370}, {570, 315}, {570, 425}, {320, 900}})
    EXPECT_TRUE(wallAt(x, y)) << x << "," << y;
  EXPECT_EQ(Guide30::step, 0);

  core::ModuleManager::switchModule("lottery.Lottery");
  ASSERT_EQ(tour->walls().size(), 3u);
  EXPECT_EQ(Guide30::step, 1);
  EXPECT_EQ(tipTexts(*tour), std::vector<std::string>{"元宝寻宝一次"});
  for (auto [x, y] : Points{{320, 450}, {100, 750}}) EXPECT_FALSE(wallAt(x, y)) << x << "," << y;
  // At height 750 the left part, x 100, is open while x 400 is walled, so the gap is not one plain
  // rectangle.
  for (auto [x, y] : Points{{320, 100}, {400, 750}, {100, 850}}) EXPECT_TRUE(wallAt(x, y)) << x << "," << y;

  // An error reply ends the tour just as a successful draw does, and step goes back to 0 for the
  // next tour.
  MessageManager::dispatch(E::LOTTERY_RES, Value::object({{"err", "元宝不足"}}));
  EXPECT_TRUE(tour->ended());
  EXPECT_EQ(Guide30::step, 0);
  EXPECT_FALSE(Guide30::mySp);
  EXPECT_TRUE(goneFromLayers(*tour));
}

TEST_F(TourFeatureTest, TheLotteryTourAwayFromHomeWaitsForHomeAndEndsOnADrawFromAnyPicture) {
  using modules::guide::Guide30;
  core::ModuleManager::switchModule("top.Top");
  auto tour = Guide30::create();
  EXPECT_TRUE(tour->walls().empty());
  // No picture has been drawn yet, but the tour already listens for the draw result and ends on
  // it.
  MessageManager::dispatch(E::LOTTERY_RES, Value::object({{"data", Value::object()}}));
  EXPECT_TRUE(tour->ended());
  EXPECT_FALSE(Guide30::mySp);
  core::ModuleManager::switchModule("home.Home");
  EXPECT_TRUE(tour->walls().empty()) << "an ended tour draws nothing";
}

}  // namespace
