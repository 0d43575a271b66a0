/*
 * Plays the boss event's battle screen from the outside. Tests join a battle, feed it server
 * pushes, in-process messages or taps, run frames, and then read the widgets, the model and the
 * server's request log. Two clocks matter: frames drive animations and replies, while the revive
 * wait follows the fixture's own boot clock, which moves only when a test adds to it. GMDModel and
 * the Failure flags are shared between the screen, the module and the tests, so a hit can be
 * checked both where it is stored and where it is drawn.
 */
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/view/PlayerList.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/TopUI.h"
#include "modules/activity/guangmingding/view/Victory.h"
#include "modules/activity/guangmingding/view/bosseffect/BossBox.h"
#include "modules/activity/guangmingding/view/bosseffect/DamageBar.h"
#include "modules/activity/guangmingding/view/bosseffect/HPBar.h"
#include "modules/common/Alert.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/runtime/BootClock.h"
#include "BossFixture.h"

namespace {

namespace gmd = modules::activity::guangmingding;
using core::MessageManager;
using gmd::GMDModel;
using platform::Value;

// Adds a hand-driven boot clock to the boss bench, along with shortcuts for building hits and
// handling the revive dialog.
class BossBattleTest : public testsupport::BossTest {
 protected:
  // The time source reads the member through this, so later changes to boot are seen at once. The
  // base TearDown swaps in an empty source before the fixture goes away.
  void SetUp() override {
    BossTest::SetUp();
    platform::setBootTimeSource([this] { return boot; });
  }
  // Stops at the first step that fails. An undefined join means the scenario's own "04070" record
  // is used.
  bool inBattle(const Value& join = Value()) { return enterReady() && joinBattle(join); }
  std::shared_ptr<gmd::BattleUI> battle() { return module()->view()->battle(); }
  // Body of a "04071" push. Numbers come partly as text and partly as integers, so the reader has
  // to accept both. The two hurts are 10 and 30, which is why the damage bar is expected at 10 /
  // (10 + 30) = 25% after a hit.
  static Value hit(int gate, int hp, const std::string& who = "甲") {
    return Value::object({{"data", Value::object({{"blood_number", 3}, {"boss_name", "第二关"},
                                                  {"faction_1_hurt", "10"}, {"faction_2_hurt", 30},
                                                  {"curr_hp", hp}, {"sum_hp", 90000}, {"node_order", gate},
                                                  {"user_name", who}, {"hurtHP", "123"}})}});
  }
  // Counts direct children only. A count, unlike a lookup by name, tells one effect from several
  // and shows when none is left.
  int named(const std::string& name) {
    int n = 0;
    auto b = battle();
    for (int i = 0; i < b->numChildren(); ++i) n += b->getChildAt(i)->name() == name ? 1 : 0;
    return n;
  }
  // Null when no dialog is up, so it also serves as the check that one has opened.
  std::shared_ptr<modules::common::Alert> dialog() {
    return std::dynamic_pointer_cast<modules::common::Alert>(
        layers.alertLayer()->getChildByName(modules::common::Alert::NAME));
  }
  // Vouchers are set to zero so that yb is the only balance left to weigh against the revive
  // price.
  void setYuanbao(int yb) {
    Value role = data::DataManager::getData("role_data");
    role.set("yb", yb);
    role.set("vouchers", 0);
    data::DataManager::setData("role_data", role);
  }
  // Runs 20 frames of 16 ms (320 ms) before looking for the dialog and again after the tap. A
  // failed ASSERT here leaves only this helper; the calling test carries on to its next line.
  void answer(bool ok) {
    frames(20, 16);
    auto d = dialog();
    ASSERT_TRUE(d);
    tapOn(ok ? d->okBtn : d->cancelBtn);
    frames(20, 16);
  }
  // In seconds: adding 5 takes 5 off a running revive wait.
  double boot = 5000;
};

// Waits for the later request, "04065", then compares sequence numbers in the log. Exactly one
// "04064" must be there before its first entry is read.
TEST_F(BossBattleTest, ConstructionAsksForTheTopListThenThePlayerList) {
  ASSERT_TRUE(inBattle());
  ASSERT_TRUE(until([&] { return requestsOf("04065") == 1; }));
  const auto top = (*server)->log().requests("04064");
  const auto players = (*server)->log().requests("04065");
  ASSERT_EQ(top.size(), 1u);
  EXPECT_LT(top[0].seq, players[0].seq);
  auto b = battle();
  EXPECT_EQ(b->gateTitle->text(), "光明顶·第一关");
  EXPECT_EQ(b->damageBar->leftText->text(), "伤害:75%");
  EXPECT_EQ(b->hpBar->layers(), 3);
  EXPECT_NEAR(b->hpBar->shown(3), 0.94, 1e-9);
  EXPECT_FALSE(b->topUI->foldBtn) << "the battle screen's list cannot be folded";
  EXPECT_TRUE(gmd::pulsing(b->attackBtn.get()));
  EXPECT_FALSE(b->reliveBtn->visible());
}

// With no fight on screen, a single push has to update the model, bar and title and also start the
// quake, the slash and the rising text. The gate stays at 1, so no new boss picture is involved.
TEST_F(BossBattleTest, HitWithoutABattleQuakesSlashesAndRaisesTheText) {
  ASSERT_TRUE(inBattle());
  push("04071", hit(1, 60000, "萧峰"));
  frame();
  auto b = battle();
  EXPECT_EQ(GMDModel::getInstance().nowHp, 60000);
  EXPECT_EQ(b->damageBar->leftText->text(), "伤害:25%");
  EXPECT_EQ(b->gateTitle->text(), "第二关");
  EXPECT_TRUE(b->bossBox->quaking());
  ASSERT_EQ(named("bossHurtEffect"), 1);
  auto slash = b->getChildByName("bossHurtEffect");
  EXPECT_EQ(slash->x(), gmd::BattleUI::SLASH_X);
  EXPECT_EQ(slash->y(), gmd::BattleUI::SLASH_Y);
  auto text = std::dynamic_pointer_cast<modules::common::GameText>(b->getChildByName("dropBlood"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "萧峰  -123");
  EXPECT_EQ(text->x(), gmd::BattleUI::DROP_X);
}

// A hit without the boss's name or the damage: the gate title and the rising text show no
// "undefined".
TEST_F(BossBattleTest, AHitWithoutNameOrDamageShowsNoUndefined) {
  ASSERT_TRUE(inBattle());
  Value h = hit(1, 60000, "萧峰");
  // The keys are taken out rather than emptied, so the screen meets values that do not exist. Only
  // the user's name and the minus sign remain in the rising text.
  h["data"].remove("boss_name");
  h["data"].remove("hurtHP");
  push("04071", h);
  frame();
  auto b = battle();
  EXPECT_EQ(b->gateTitle->text(), "");
  auto text = std::dynamic_pointer_cast<modules::common::GameText>(b->getChildByName("dropBlood"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "萧峰  -");
}

// While a fight is on screen, hits still reach the model and the damage bar, but effects are left
// out and a gate change is only noted in Failure::isPass. checkBossState picks the note up later.
TEST_F(BossBattleTest, HitDuringABattleUpdatesOnlyAndDefersTheNewGate) {
  ASSERT_TRUE(inBattle());
  auto fight = fakeFight();
  fight->show();
  push("04071", hit(1, 70000));
  frame();
  auto b = battle();
  EXPECT_EQ(GMDModel::getInstance().nowHp, 70000);
  EXPECT_EQ(b->damageBar->leftText->text(), "伤害:25%");
  EXPECT_FALSE(b->bossBox->quaking());
  EXPECT_EQ(named("bossHurtEffect"), 0);
  EXPECT_EQ(named("dropBlood"), 0);
  EXPECT_FALSE(gmd::Failure::isPass);

  // The gate goes from 1 to 2. The model takes the new number straight away, while the picture
  // load is held back.
  push("04071", hit(2, 90000));
  settle(10);
  EXPECT_TRUE(gmd::Failure::isPass);
  EXPECT_EQ(GMDModel::getInstance().bossLayer, 2);
  EXPECT_FALSE(gmd::GuangMingDing::assetManager().getTexture("boss2")) << "the picture waits for the fight's end";
  // The fight must be hidden before checkBossState runs, as the test stands in for the fight's
  // end. Loading the picture takes some frames, hence the wait.
  fight->hide();
  module()->checkBossState();
  ASSERT_TRUE(until([&] { return b->bossBox->boss->texture() == gmd::GuangMingDing::assetManager().getTexture("boss2"); }));
  EXPECT_FALSE(gmd::Failure::isPass);
}

// Jumps from gate 1 to gate 3, which shows that the picture is chosen by node_order and not by
// counting up one gate at a time.
TEST_F(BossBattleTest, NewGateWithoutABattleLoadsItsPictureAtOnce) {
  ASSERT_TRUE(inBattle());
  push("04071", hit(3, 90000));
  auto b = battle();
  ASSERT_TRUE(until([&] { return b->bossBox->boss->texture() == gmd::GuangMingDing::assetManager().getTexture("boss3"); }));
  EXPECT_FALSE(gmd::Failure::isPass);
}

// One yuanbao per second left. The 60 s wait is used up in steps of 5, 20 and 35 s, giving prices
// of 55, 35 and 0.
TEST_F(BossBattleTest, ReviveDialogPricesBySecondsLeft) {
  ASSERT_TRUE(inBattle());
  auto b = battle();
  MessageManager::dispatch(events::ModuleMsgEvent::GMD_RELIVE_TIME, 60);
  EXPECT_FALSE(b->attackBtn->visible());
  EXPECT_TRUE(b->reliveBtn->visible());
  EXPECT_EQ(b->waitText->text(), "01:00");
  EXPECT_EQ(GMDModel::getInstance().reliveTime, 60);

  // Too few yuanbao: a toast and nothing sent.
  setYuanbao(30);
  // 60 - 5 = 55 seconds remain, so the price is 55 and a balance of 30 falls short.
  boot += 5;
  frame();
  tapOn(b->reliveBtn);
  frames(20, 16);
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->label->text(), "是否花费55元宝立即复活？");
  answer(true);
  EXPECT_TRUE(toasted("元宝不足"));
  // Gives a wrongly sent request time to reach the server's log, without which the zero below
  // would prove little.
  settle(3);
  EXPECT_EQ(requestsOf("04067"), 0);

  // The dialog stood for 20 s: the check uses the lower price.
  setYuanbao(40);
  pressGap();
  // The touch area opens the same dialog as the revive button.
  tapOn(b->touchArea);
  frames(20, 16);
  EXPECT_EQ(dialog()->label->text(), "是否花费55元宝立即复活？");
  // 55 - 20 = 35 seconds remain when the answer comes. The label still says 55, but a balance of
  // 40 covers the price of that moment.
  boot += 20;
  answer(true);
  ASSERT_TRUE(until([&] { return requestsOf("04067") == 1; }));

  // The last second: a revive for nothing.
  setYuanbao(0);
  // All 60 seconds are now spent, yet the wait still counts as running at zero, so the dialog can
  // open with a price of 0 and an empty purse.
  boot += 35;
  frame();
  EXPECT_EQ(b->secondsLeft(), 0);
  EXPECT_TRUE(b->waiting());
  pressGap();
  tapOn(b->reliveBtn);
  frames(20, 16);
  EXPECT_EQ(dialog()->label->text(), "是否花费0元宝立即复活？");
  answer(true);
  ASSERT_TRUE(until([&] { return requestsOf("04067") == 2; }));
}

// The reply sets the model's reliveTime to zero, but the screen leaves its waiting state only once
// the boot clock has moved on by a second.
TEST_F(BossBattleTest, ReviveReplyEndsTheWaitWithinASecond) {
  ASSERT_TRUE(inBattle());
  auto b = battle();
  MessageManager::dispatch(events::ModuleMsgEvent::GMD_RELIVE_TIME, 60);
  // A reply that carries an error and no data must leave the wait running.
  push("04067", Value::object({{"err", "no"}}));
  frame();
  EXPECT_TRUE(b->waiting());
  // An empty data object is enough to count as success.
  push("04067", Value::object({{"data", Value::object()}}));
  frame();
  EXPECT_EQ(GMDModel::getInstance().reliveTime, 0);
  boot += 1;
  frame();
  EXPECT_FALSE(b->waiting());
  EXPECT_TRUE(b->attackBtn->visible());
  EXPECT_FALSE(b->reliveBtn->visible());
  EXPECT_EQ(b->waitText->text(), "");
}

// Hiding and showing the module begins the wait afresh: the 20 s spent hidden are not taken off,
// and 60 s show again.
TEST_F(BossBattleTest, WaitRestartsInFullAfterThePlayerFightAndFollowsTheBootClock) {
  ASSERT_TRUE(inBattle());
  auto b = battle();
  MessageManager::dispatch(events::ModuleMsgEvent::GMD_RELIVE_TIME, 60);
  module()->hide();
  boot += 20;
  seconds(20);
  module()->show();
  frame();
  EXPECT_EQ(b->secondsLeft(), 60);
  EXPECT_EQ(b->waitText->text(), "01:00");
  // Thirty seconds pass on the boot clock during one single frame, so a countdown that added up
  // frame times would fail here.
  boot += 30;
  frame();
  EXPECT_EQ(b->secondsLeft(), 30);
  EXPECT_EQ(b->waitText->text(), "00:30");
}

TEST_F(BossBattleTest, JoinWithAWaitStartsItAndAttackSendsTheFightRequest) {
  Value join = fixture("04070");
  join["data"].set("revival_time", 60);
  ASSERT_TRUE(inBattle(join));
  auto b = battle();
  EXPECT_TRUE(b->waiting());
  EXPECT_EQ(b->secondsLeft(), 60);
  EXPECT_FALSE(gmd::pulsing(b->attackBtn.get()));
  // One second more than the wait, because at exactly 60 s it would stand at zero and still be
  // running.
  boot += 61;
  frame();
  EXPECT_FALSE(b->waiting());
  (*server)->queueRefusal("04061", "体力不足");
  fakeFight();
  pressGap();
  tapOn(b->attackBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04061") == 1; }));
  EXPECT_TRUE(loadingBarUp());
}

// The first "04063" was sent on entry, so the back button makes the count two.
TEST_F(BossBattleTest, BackShowsTheQuietBarAndAsksForTheReadyRecord) {
  ASSERT_TRUE(inBattle());
  (*server)->queueSilence("04063");
  tapOn(battle()->backBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04063") == 2; }));
  EXPECT_TRUE(loadingBarUp());
  auto bar = std::dynamic_pointer_cast<modules::loadingbar::LoadingBar>(
      core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false));
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->spinner()->visible()) << "no spinner";
  EXPECT_TRUE(bar->timeoutRunning());
  EXPECT_EQ(bar->timeoutDelay(), 5000);
  // The reply is held silent, so the bar has to come down by its own 5000 ms timeout; six seconds
  // is past it.
  seconds(6);
  EXPECT_FALSE(loadingBarUp());
}

// Covers a win with no fight up, repeated signals while the panel is open, and a win that arrives
// during a fight and has to wait for its end.
TEST_F(BossBattleTest, EventWonOpensThePanelOnceOrWaitsForTheFight) {
  ASSERT_TRUE(inBattle());
  auto b = battle();
  const Value won = Value::object({{"data", Value::object({{"faction", "1"}})}});
  push("04074", won);
  frame();
  ASSERT_TRUE(b->victory);
  EXPECT_EQ(b->victory->filled, 1);
  EXPECT_EQ(b->victory->data["faction"].toText(), "1");
  EXPECT_EQ(b->victory->parent(), layers.alertLayer().get());
  EXPECT_EQ(b->victory->x(), 5);
  EXPECT_EQ(b->victory->y(), 72);
  // Nothing kept any more: "99001" opens nothing; a second push while one is up makes none.
  auto first = b->victory;
  MessageManager::dispatch(events::ModuleMsgEvent::GMD_ALL_PASS);
  EXPECT_EQ(b->victory, first);
  push("04074", won);
  frame();
  EXPECT_EQ(b->victory, first);
  // Clears the layer so that a later win can open a new panel. The old one stays alive through
  // first, so the new panel cannot share its address and the ASSERT_NE below is reliable.
  layers.removeToAlertLayer(first);

  auto fight = fakeFight();
  fight->show();
  // With the fight up, the win only raises isAllPass and the old panel pointer stays. After
  // hide(), checkBossState opens the new panel.
  push("04074", won);
  frame();
  EXPECT_TRUE(gmd::Failure::isAllPass);
  EXPECT_EQ(b->victory, first);
  fight->hide();
  module()->checkBossState();
  ASSERT_NE(b->victory, first);
  EXPECT_EQ(b->victory->filled, 1);
}

// Each hit adds a slash and a text, so both must remove themselves, and the quake must put the
// boss back where it stood.
TEST_F(BossBattleTest, AStormOfHitsLeavesNoDisplayObjectsBehind) {
  ASSERT_TRUE(inBattle());
  auto b = battle();
  // The opponents' rows come over the socket; counted before they arrive, they would read as left over.
  ASSERT_TRUE(until([&] { return b->playerList && !b->playerList->rows.empty(); }));
  settle(5);
  const int before = countObjects(b.get());
  for (int i = 0; i < 30; ++i) {
    // HP runs from 90000 down to 87100 on gate 1 throughout, so no picture load disturbs the
    // count.
    push("04071", hit(1, 90000 - i * 100));
    frame();
  }
  // 240 frames of 16 ms, nearly four seconds, let the last effects run out before counting again.
  frames(240, 16);
  EXPECT_EQ(countObjects(b.get()), before);
  EXPECT_FALSE(b->bossBox->quaking());
  EXPECT_EQ(b->bossBox->x(), gmd::BattleUI::BOSS_X);
}

// Sends text where an object belongs, a number where a list belongs, and a list with a bare number
// ahead of one good row. The bad row is skipped and does not use up a place: the good one is
// numbered 1.
TEST_F(BossBattleTest, WrongShapesChangeNothing) {
  ASSERT_TRUE(inBattle());
  auto b = battle();
  push("04071", Value::object({{"data", "x"}}));
  push("04064", Value::object({{"data", Value::object({{"list", 3}})}}));
  push("04064", Value::object({{"data", Value::object({{"list", Value::array({Value(4), Value::object({{"user_name", "丙"}, {"bai", 1}, {"faction", "1"}})})}})}}));
  frame();
  EXPECT_EQ(GMDModel::getInstance().nowHp, 90000);
  EXPECT_EQ(named("bossHurtEffect"), 0);
  EXPECT_EQ(b->topUI->list->text(), "1.丙 1%(<font color=\"#FF0000\">正</font>)");
  EXPECT_FALSE(loadingBarUp());
}

// The list is drawn as markup, with red for faction 1 and green for the other camp. The second
// name contains tags of its own and has to come out escaped, or it would change the look of the
// row.
TEST_F(BossBattleTest, TopListMarksCampsAndShowsNamesAsText) {
  ASSERT_TRUE(inBattle());
  auto b = battle();
  ASSERT_TRUE(until([&] { return !b->topUI->list->text().empty(); }));
  const std::string html = b->topUI->list->text();
  EXPECT_EQ(html,
            "1.萧远山 12.5%(<font color=\"#FF0000\">正</font>)<br>"
            "2.&lt;b&gt;无名&lt;/b&gt; 8%(<font color=\"#00FF00\">邪</font>)<br>"
            "3.段誉 3.2%(<font color=\"#FF0000\">正</font>)");
  EXPECT_EQ(b->topUI->list->format().size, 18);
  EXPECT_EQ(b->topUI->list->format().leading, 6);
}

// Built here directly, because the list on the battle screen has no fold button. It must be on the
// stage for taps to reach it.
TEST_F(BossBattleTest, FoldableTopListToggles) {
  ASSERT_TRUE(inBattle());
  auto box = std::make_shared<gmd::TopUI>();
  stage->addChild(box);
  EXPECT_FALSE(box->folded());
  EXPECT_FALSE(box->unfoldBtn->visible());
  tapOn(box->foldBtn);
  EXPECT_TRUE(box->folded());
  EXPECT_TRUE(box->unfoldBtn->visible());
  pressGap();
  tapOn(box->unfoldBtn);
  EXPECT_FALSE(box->folded());
  // Folds without a tap, starting from the unfolded state.
  box->closeTop();
  EXPECT_TRUE(box->folded());
  box->removeFromParent(true);
}

}  // namespace
