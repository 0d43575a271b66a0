#include <gtest/gtest.h>

#include <algorithm>

#include "ArenaFixture.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/biwuchang/model/BiwuchangModel.h"
#include "modules/biwuchang/view/CaoLianSai.h"
#include "modules/biwuchang/view/JiangliPage.h"
#include "modules/biwuchang/view/PaiMingInfo.h"
#include "modules/biwuchang/view/ZhankuangPage.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

class ArenaFrameTest : public testsupport::ArenaTest {
 protected:
  int count(const std::vector<std::string>& order, const std::string& id) {
    return static_cast<int>(std::count(order.begin(), order.end(), id));
  }
};

TEST_F(ArenaFrameTest, OpeningWithoutArgumentsShowsTheRankingTabAndAsksTopThenRivals) {
  open();
  // Waits for the later of the two requests, so both are in the log when the order is read.
  ASSERT_TRUE(waitRequests("04013", 1));
  const auto order = requestOrder();
  ASSERT_EQ(order, (std::vector<std::string>{"04012", "04013"}));
  EXPECT_EQ(ui()->tab, 1);
  EXPECT_EQ(paiming()->parent(), ui().get());
  EXPECT_FALSE(ui()->caolian) << "the drill page is made on its first selection";
  EXPECT_TRUE(ui()->jiangliBtn->visible());
  EXPECT_EQ(ui()->paimingBtn->_bg->texture(), modules::biwuchang::BiWuChang::assetManager().getTexture("biwuBtn02"));
  EXPECT_EQ(modShows, 1);
  EXPECT_TRUE(waitFor([&] { return paiming()->rivalBox->cards().size() == 7; }));
}

TEST_F(ArenaFrameTest, OpeningFromTheDrillBattleShowsTheDrillTabAndAsksOnlyItsList) {
  open(Value::object({{"from", "caolian"}}));
  ASSERT_TRUE(waitRequests("04015", 1));
  // Gives a stray ranking request time to arrive before the order is compared as a whole.
  settle(20);
  EXPECT_EQ(requestOrder(), std::vector<std::string>{"04015"});
  EXPECT_EQ(ui()->tab, 2);
  EXPECT_FALSE(ui()->jiangliBtn->visible());
  EXPECT_FALSE(ui()->zhankuangBtn->visible());
  ASSERT_TRUE(ui()->caolian);
  EXPECT_EQ(ui()->caolian->parent(), ui().get());
  EXPECT_FALSE(paiming()->parent());
  EXPECT_EQ(ui()->caolianBtn->_bg->texture(), modules::biwuchang::BiWuChang::assetManager().getTexture("biwuBtn04"));
}

TEST_F(ArenaFrameTest, TappingASelectedTabEmptiesItsPageAndAsksAgain) {
  open();
  ASSERT_TRUE(waitFor([&] { return paiming()->rivalBox->cards().size() == 7; }));
  // The reply is an empty list, so a quick answer cannot refill the grid before the next check
  // looks at it.
  queue("04013", Value::object({{"data", Value::object({{"list", Value::array({})}})}}));
  tapOn(ui()->paimingBtn);
  EXPECT_TRUE(paiming()->rivalBox->cards().empty()) << "emptied, and the empty list keeps it so";
  ASSERT_TRUE(waitRequests("04013", 2));
  EXPECT_TRUE(waitRequests("04012", 2));

  settle(20);
  tapOn(ui()->caolianBtn);
  auto drill = ui()->caolian;
  settle(25);
  tapOn(ui()->caolianBtn);
  ASSERT_TRUE(waitRequests("04015", 2));
  EXPECT_EQ(ui()->caolian, drill) << "made once";
  EXPECT_FALSE(paiming()->parent()) << "off the screen, kept";
  // One from opening and one from the second tap on the ranking tab; the two taps on the drill tab
  // add none.
  EXPECT_EQ(count(requestOrder(), "04013"), 2);
}

// Leaving the ranking tab and coming back gives both swings a known start, from which the angles
// can be worked out by time.
TEST_F(ArenaFrameTest, TheSwingRestartsOnTheRankingTabWithTheReportButtonHalfASecondBehind) {
  open();
  tapOn(ui()->caolianBtn);
  settle(20);
  tapOn(ui()->paimingBtn);
  auto reward = ui()->jiangliBtn, report = ui()->zhankuangBtn;
  EXPECT_NEAR(reward->pivotX(), 29, 1e-9);
  EXPECT_NEAR(degrees(*reward), 3, 0.5) << "the tap's own frame may have moved it a little";
  EXPECT_NEAR(degrees(*report), -11, 0.01);
  struct Sample {
    int frames;  // 50 ms frames since the previous sample
    double reward, report;
  };
  // Reward: 3 -> 9 over 0.9 s, then to -9; report: rests until 0.5 s, then -11 -> 9 over 0.9 s.
  const Sample samples[] = {{9, 6, -11}, {9, 9, -11 + 20 * 0.4 / 0.9}, {10, 9 - 18 * 0.5 / 0.9, 9},
                            {8, -9, 9 - 18 * 0.4 / 0.9}, {18, 9, -9 + 18 * 0.4 / 0.9}};
  // Time since the restart. At 0.9 s the reward button reaches 9, while the report button is 0.4 s
  // into its swing, at -11 + 20 * 0.4 / 0.9, about -2.1. The tolerance of 1.5 leaves room for one
  // 50 ms frame, which moves a button by about 1.1 degrees at most.
  double t = 0;
  for (const auto& s : samples) {
    frames(s.frames, 50);
    t += s.frames * 0.05;
    EXPECT_NEAR(degrees(*reward), s.reward, 1.5) << "reward at " << t << " s";
    EXPECT_NEAR(degrees(*report), s.report, 1.5) << "report at " << t << " s";
  }
  // The drill tab stops both.
  tapOn(ui()->caolianBtn);
  // Stopping keeps the angle reached, so the later comparison is exact and not against a rest
  // position.
  const double r = degrees(*reward), z = degrees(*report);
  frames(10, 50);
  EXPECT_DOUBLE_EQ(degrees(*reward), r);
  EXPECT_DOUBLE_EQ(degrees(*report), z);
}

TEST_F(ArenaFrameTest, InfoBarShowsRankOrWinsAndFollowsTheRolePush) {
  open();
  // One bar serves both tabs: its last text holds the rank on the ranking tab and the wins on the
  // drill tab, and a role push must refresh whichever is up.
  auto info = ui()->info;
  EXPECT_EQ(info->from, 1);
  EXPECT_EQ(info->popularityText->text(), "声望：120");
  EXPECT_EQ(info->timesText->text(), "挑战次数：5");
  EXPECT_EQ(info->lastText->text(), "排名：35");
  EXPECT_NE(info->nameText->text().find("级"), std::string::npos);
  pushRole(Value::object({{"pk_times", "2"}, {"pk_rank", "30"}}));
  EXPECT_EQ(info->timesText->text(), "挑战次数：2");
  EXPECT_EQ(info->lastText->text(), "排名：30");
  tapOn(ui()->caolianBtn);
  EXPECT_EQ(info->lastText->text(), "胜利场次：3");
  pushRole(Value::object({{"pk_times", "1"}, {"pk_win_times", "4"}}));
  EXPECT_EQ(info->timesText->text(), "挑战次数：1");
  EXPECT_EQ(info->lastText->text(), "胜利场次：4");
}

TEST_F(ArenaFrameTest, OverlaysTakeTheBackgroundAwayAndCloseBack) {
  open();
  tapOn(ui()->zhankuangBtn);
  ASSERT_TRUE(waitRequests("04023", 1));
  auto report = ui()->zhankuang;
  ASSERT_TRUE(report);
  // The report has to be the topmost child, or the frame's buttons would be drawn over it.
  EXPECT_EQ(ui()->getChildIndex(report.get()), ui()->numChildren() - 1);
  // The background is taken off the display list, while the ranking page is only made invisible.
  EXPECT_FALSE(ui()->bg->parent());
  EXPECT_FALSE(paiming()->visible());
  ui()->closeZhankuang();
  // It must come back at index 0; added at the end it would cover the tabs and the page.
  EXPECT_EQ(ui()->getChildIndex(ui()->bg.get()), 0);
  EXPECT_TRUE(paiming()->visible());
  EXPECT_FALSE(report->parent());
  settle(25);
  tapOn(ui()->jiangliBtn);
  ASSERT_TRUE(waitRequests("04014", 1));
  ASSERT_TRUE(ui()->jiangli);
  ui()->closeJiangli();
  settle(25);
  tapOn(ui()->zhankuangBtn);
  EXPECT_EQ(ui()->zhankuang, report) << "reused";
}

TEST_F(ArenaFrameTest, GobackAfterHidePutsTheKeptScreenBackWithoutRequestOrShow) {
  open();
  ASSERT_TRUE(waitFor([&] { return paiming()->rivalBox->cards().size() == 7; }));
  tapOn(ui()->zhankuangBtn);
  ASSERT_TRUE(waitRequests("04023", 1));
  auto screen = ui();
  arena()->hide();
  EXPECT_FALSE(screen->parent());
  // The order is taken after hiding, so any request made by goback() would show as a difference.
  const auto before = requestOrder();
  arena()->goback();
  settle(20);
  EXPECT_TRUE(arena()->isShow());
  EXPECT_EQ(screen->parent(), core::Layer3DManager::getInstance().sceneLayer.get());
  EXPECT_EQ(ui(), screen);
  EXPECT_TRUE(ui()->zhankuang->parent()) << "the report page as it was left";
  EXPECT_EQ(requestOrder(), before);
  EXPECT_EQ(modShows, 1);
}

TEST_F(ArenaFrameTest, LeavingWithThePlayerViewOpenDestroysIt) {
  open();
  ASSERT_TRUE(waitFor([&] { return paiming()->rankBox->slots[1] != nullptr; }));
  tapOn(paiming()->rankBox->slots[1]);
  // The player view has to be up before the arena is left, since its removal along with the arena
  // is what is tested.
  ASSERT_TRUE(waitFor([&] { return recording(ModuleName::OTHER) && recording(ModuleName::OTHER)->isShow(); }));
  ModuleManager::switchModule(ModuleName::HOME);
  ASSERT_TRUE(waitFor([&] { return !arena(); }));
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false));
}

TEST_F(ArenaFrameTest, ModelIsTheRunsOneAndKeepsThePushedPack) {
  EXPECT_THROW({ modules::biwuchang::BiwuchangModel direct; }, std::logic_error);
  auto& model = modules::biwuchang::BiwuchangModel::getInstance();
  EXPECT_EQ(&model, &modules::biwuchang::BiwuchangModel::getInstance());
  // Other tests share this instance, so the starting value is set and not assumed.
  model.caolianJiangli = 0;
  push("04024", Value::object({{"data", Value::object({{"item_id", "3101"}})}}));
  EXPECT_EQ(model.caolianJiangli, 3101);
  // A body whose "data" is no object must leave the pack kept before as it is.
  push("04024", Value::object({{"data", "broken"}}));
  EXPECT_EQ(model.caolianJiangli, 3101);
  // The instance outlives the test, and a pack left pending would open with a later drill list.
  model.caolianJiangli = 0;
}

}  // namespace
