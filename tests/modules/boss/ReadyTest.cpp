/*
 * Checks the screen shown before the battle: its countdown, the enter button, and the rules and
 * rankings pages that replace it. The entry reply supplies the seconds until opening, and the
 * screen counts them down against a boot clock that the tests move by hand. While the countdown
 * runs, the enter button answers with a toast; once it is over, a tap sends the join request. The
 * two pages take the ready screen off the display and put it back when they close.
 */
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/guangmingding/view/RankPage.h"
#include "modules/activity/guangmingding/view/RuleUI.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/ReadyUI.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/activity/guangmingding/view/Victory.h"
#include "modules/activity/guangmingding/view/bosseffect/DamageBar.h"
#include "modules/activity/menu/ActivityMenu.h"
#include "platform/runtime/BootClock.h"
#include "BossFixture.h"

namespace {

namespace gmd = modules::activity::guangmingding;
using platform::Value;

class BossReadyTest : public testsupport::BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    platform::setBootTimeSource([this] { return boot; });
  }
  // The altered entry reply has to be queued before enterReady, because entering is what asks for
  // it and starts the countdown.
  bool enterWith(int needTime) {
    Value init = fixture("04063");
    init["data"].set("need_time", needTime);
    queue("04063", init);
    return enterReady();
  }
  std::shared_ptr<gmd::ReadyUI> ready() { return module()->view()->ready(); }
  double boot = 1000;
};

TEST_F(BossReadyTest, OpenOnArrivalReadsOpenWithNoCountdownAndNoPulse) {
  ASSERT_TRUE(enterReady());
  auto r = ready();
  EXPECT_EQ(r->timeText->text(), "已开启");
  EXPECT_FALSE(r->counting());
  settle(5);
  // The button pulses when the countdown ends on screen, not when the event was open on arrival.
  EXPECT_FALSE(gmd::pulsing(r->startBtn.get()));
  EXPECT_EQ(r->totalText->text(), "上次总伤害:1780");
  EXPECT_EQ(r->singleText->text(), "上次单次伤害:356");
  EXPECT_EQ(r->topText->text(), "上次排名:7");
  EXPECT_EQ(r->damageBar->leftText->text(), "伤害:33%");
  EXPECT_EQ(r->openText->text(), "每天<font color=\"#FF001E\">20:00</font>开放");
  EXPECT_TRUE(r->openText->isHtml());
  EXPECT_EQ(r->startBtn->label(), "进  入");
  EXPECT_DOUBLE_EQ(r->startBtn->scaleX(), 1.3);
  EXPECT_EQ(r->startBtn->labelField()->format().size, 30);
  ASSERT_TRUE(r->activityMenu);
  EXPECT_EQ(r->activityMenu->parent(), r.get());
}

TEST_F(BossReadyTest, CountdownFollowsTheBootClockInJumps) {
  ASSERT_TRUE(enterWith(3725));
  auto r = ready();
  EXPECT_EQ(r->timeText->text(), "01:02:05");
  // 3725 s is 1 h 2 min 5 s, and 600 s later 3125 s remain. A single frame is enough, since the
  // time left is worked out from the clock and not counted down per frame.
  boot += 600;
  frame();
  EXPECT_EQ(r->timeText->text(), "00:52:05");
  pressGap();
  tapOn(r->startBtn);
  EXPECT_TRUE(toasted("活动还未开始"));
  settle(3);
  EXPECT_EQ(requestsOf("04070"), 0);
}

TEST_F(BossReadyTest, ExpiryOnScreenEmptiesTheLabelPulsesAndLetsTheTapJoin) {
  ASSERT_TRUE(enterWith(3));
  auto r = ready();
  // At exactly 3 seconds the label reads zero but still counts, so the event is closed until the
  // clock moves past it.
  boot += 3;
  frame();
  EXPECT_EQ(r->timeText->text(), "00:00:00");
  // One frame before the expiry the event is still closed.
  tapOn(r->startBtn);
  EXPECT_TRUE(toasted("活动还未开始"));
  boot += 1;
  frame();
  EXPECT_EQ(r->timeText->text(), "");
  EXPECT_FALSE(r->counting());
  EXPECT_EQ(gmd::GMDModel::getInstance().needTime, 0);
  EXPECT_TRUE(gmd::pulsing(r->startBtn.get()));
  frames(40, 16);
  EXPECT_GT(r->startBtn->scaleX(), 1.0);
  EXPECT_LE(r->startBtn->scaleX(), 1.3);
  (*server)->queueSilence("04070");
  tapOn(r->startBtn);
  tapOn(r->startBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04070") >= 1; }));
  settle(3);
  EXPECT_EQ(requestsOf("04070"), 1) << "a second tap right after is held back";
}

TEST_F(BossReadyTest, PushesChangeNothingOnTheReadyScreen) {
  ASSERT_TRUE(enterReady());
  auto r = ready();
  Value hit = Value::object({{"data", Value::object({{"faction_1_hurt", 9}, {"faction_2_hurt", 1}, {"node_order", 2},
                                                     {"curr_hp", 5}, {"sum_hp", 10}, {"blood_number", 1},
                                                     {"user_name", "甲"}, {"hurtHP", 3}})}});
  // 9 against 1 would read 90% on the left, so a bar that still says 33% shows that the push did
  // not reach this screen.
  push("04071", hit);
  push("04074", Value::object({{"data", Value::object()}}));
  settle(5);
  EXPECT_EQ(r->damageBar->leftText->text(), "伤害:33%");
  EXPECT_FALSE(layers.hasAlertName(gmd::Victory::NAME));
  EXPECT_EQ(module()->view()->ready(), r);
}

// The rules text is kept while the module lives, so a second opening sends no request. Switching
// to another module ends the stay, and after coming back the text is asked for again, which makes
// the count 2.
TEST_F(BossReadyTest, RulesAreAskedOncePerStay) {
  ASSERT_TRUE(enterReady());
  auto view = module()->view();
  tapOn(ready()->detailBtn);
  ASSERT_TRUE(view->rule());
  EXPECT_FALSE(ready()->parent()) << "the ready screen leaves the display";
  ASSERT_TRUE(until([&] { return !gmd::GMDModel::getInstance().ruleStr.empty(); }));
  EXPECT_EQ(requestsOf("04076"), 1);
  view->closeRulePage();
  EXPECT_EQ(ready()->parent(), view.get());
  pressGap();
  tapOn(ready()->detailBtn);
  settle(5);
  EXPECT_EQ(requestsOf("04076"), 1);
  view->closeRulePage();

  core::ModuleManager::switchModule(core::ModuleName::SHILIANTA);
  // The old module has to be gone before entering again, or the test would still see the first
  // stay.
  ASSERT_TRUE(until([&] { return !module(); }));
  enter();
  ASSERT_TRUE(waitShown(3));
  tapOn(module()->view()->ready()->detailBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04076") == 2; }));
}

TEST_F(BossReadyTest, RankingsPageTakesTheReadyScreenOffAndPutsItBack) {
  ASSERT_TRUE(enterReady());
  auto view = module()->view();
  auto r = ready();
  tapOn(r->topBtn);
  auto rank = view->rank();
  ASSERT_TRUE(rank);
  EXPECT_EQ(rank->parent(), view.get());
  EXPECT_FALSE(r->parent());
  view->closeRankPage();
  EXPECT_FALSE(rank->parent());
  EXPECT_EQ(r->parent(), view.get());
  pressGap();
  tapOn(r->topBtn);
  EXPECT_EQ(view->rank(), rank) << "the page is kept for the next opening";
}

}  // namespace
