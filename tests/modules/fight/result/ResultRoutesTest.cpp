// The result panel's close routes, by origin, won and lost: what each route does before "30210",
// the HUD after it, the scene music, and the VIP route.
#include <algorithm>

#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/SoundManager.h"
#include "modules/fight/view/victory/FightFailure.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/SoundName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/model/FightModel.h"
#include "support/fight/ResultFixture.h"

namespace {

using core::ModuleName;
using events::ModuleMsgEvent;
using modules::fight::FightModel;
using platform::Value;
using testsupport::ResultTest;

using M = FightModel;

// Exercises what leaving the result panel sets off, from the battle's origin to the HUD's return.
// Most tests prepare a battle with setBattle, put the panel up, wait for its buttons and tap
// close, then read two records: order(), the log of module shows, switches and messages, and
// heard(), the messages with their arguments. The battle values sit in the FightModel singleton
// and the track in core::Global::nowMusic, so a test sets them before the tap that uses them.
class ResultRoutesTest : public ResultTest {
 protected:
  // The one-argument getModule makes the module when it is absent, unlike the lookup with false
  // used further down. Routes that show a feature module need it to exist first. A failed ASSERT
  // here ends the helper, not the test that called it.
  void have(const std::string& name) { ASSERT_TRUE(core::ModuleManager::getModule(name)); }
  // The panel's step after its page is done: the buttons show at once on a defeat, after the
  // rating on a victory.
  void showAndWaitButtons() {
    // The page must be up before the wait, because the close button starts hidden and a tap on it
    // is of use to these tests once it is visible.
    showPanel();
    ASSERT_TRUE(runUntil([&] { return panel->closeButton()->visible(); }));
  }
  // Position of the first matching log entry, or -1 when it is absent, so "at(x) >= 0" reads as "x
  // was logged" and two positions can be compared for order.
  std::ptrdiff_t at(const std::string& entry) const {
    // The local copy keeps both iterators in one container; two separate calls to order() could
    // give iterators of different vectors.
    const auto o = order();
    const auto it = std::find(o.begin(), o.end(), entry);
    return it == o.end() ? -1 : it - o.begin();
  }
  void close() {
    // Both records are emptied right before the tap. What the tests read afterwards then belongs
    // to this close, and the loops can expect exactly one message per pass.
    log_->clear();
    bus.clear();
    tap(*panel->closeButton());
  }
};

// One origin and what its close must do. "before" is compared exactly, so an extra or misplaced
// entry fails as well as a missing one; "music" tells whether the scene track must be the current
// one afterwards.
struct RouteCase {
  const char* from;
  std::vector<std::string> before;  // what the route logs before "30210", in order (won)
  bool music;
};

// The friends screen has no step of its own, hence the empty list. It and the three fuben origins
// are the rows that do not go over to the scene track.
const std::vector<RouteCase> kRoutes = {
    {M::FROM_NORMAL, {"show:chuangdang.Chuangdang", "switch:chuangdang.Chuangdang"}, true},
    {M::FROM_BIWUCHANG_PAIMING, {"show:biwuchang.BiWuChang", "switch:biwuchang.BiWuChang"}, true},
    {M::FROM_BIWUCHANG_CAOLIAN, {"show:biwuchang.BiWuChang", "switch:biwuchang.BiWuChang"}, true},
    {M::FROM_QIANG_DIZI, {ModuleMsgEvent::FIGHT_RESULT}, true},
    {M::FROM_WUGONG_ZHENGDUO, {"show:gestPatchLoot.GestPatchLoot", ModuleMsgEvent::FIGHT_RESULT}, true},
    {M::FROM_BIWU_ZHANKUANG, {"route:biwuchang:goback"}, true},
    {M::FROM_FUBEN_MONSTER, {ModuleMsgEvent::FUBEN_FIGHT_RESULT, "show:fuben.Fuben"}, false},
    {M::FROM_FUBEN_HERO, {ModuleMsgEvent::FUBEN_FIGHT_RESULT, "show:fuben.Fuben"}, false},
    {M::FROM_FUBEN_LOG, {"show:fuben.Fuben", "route:fuben:openGridLog"}, false},
    {M::FROM_XIURU, {}, false},
    {M::FROM_GMD_PLAYER, {"show:activity.guangmingding.GuangMingDing", "route:gmd:checkBossState"}, true},
    {M::FROM_SHILIANTA, {"show:activity.shilianta.ShiLianTa", ModuleMsgEvent::SHILIANTA_UPDATE_NODE_STATE}, true},
};

TEST_F(ResultRoutesTest, EveryOriginRunsItsStepBeforeTheExitAndShowsTheHudAfter) {
  // Victory values below 4 count as won, so 1 and 4 run both outcomes for each row.
  for (const auto& c : kRoutes)
    for (int victory : {1, 4}) {
      SCOPED_TRACE(std::string(c.from) + (victory < 4 ? " won" : " lost"));
      const bool won = victory < 4;
      core::Global::nowMusic = std::string(core::SoundName::Battle);
      Value a = award(won ? 2 : 0);
      a.set("lottery", 1);
      a.set("node_id", "3");
      setBattle(c.from, victory, a);
      // Another screen is current, and every feature module the battle hid is there.
      core::ModuleManager::switchModule(ModuleName::HERO);
      for (const char* n : {ModuleName::FUBEN, ModuleName::GEST_PATCH_LOOT, ModuleName::BIWUCHANG, ModuleName::GMD,
                            ModuleName::SHILIANTA, ModuleName::BOTTOMMENU})
        have(n);
      showAndWaitButtons();
      close();

      // For example, a lost FROM_SHILIANTA starts with its show entry and its update message,
      // loses the message, and then gains the exit and the bottom menu's show: three entries in
      // all.
      std::vector<std::string> want = c.before;
      if (!won && std::string(c.from) == M::FROM_SHILIANTA) want.pop_back();  // "99005" only when won
      want.push_back(ModuleMsgEvent::FIGHT_EXIT);
      want.push_back("show:bottommenu.BottomMenu");
      // The bottom menu's switch entry is left out of the comparison, so the check rests on its
      // show entry coming after the exit.
      std::vector<std::string> got;
      for (const auto& e : order())
        if (e != "switch:bottommenu.BottomMenu") got.push_back(e);
      EXPECT_EQ(got, want);
      // Both sides are truth values. A row with music false therefore requires that the scene
      // track is not current, without saying which track is.
      EXPECT_EQ(core::Global::nowMusic == core::SoundName::MainMusic, c.music);
    }
}

// The step order is covered by the table test; this one looks at the arguments. The same award
// goes through several origins, and opens.back() reads the latest opening of a module.
TEST_F(ResultRoutesTest, RoutesCarryTheBattlesValues) {
  for (const char* n : {ModuleName::FUBEN, ModuleName::GEST_PATCH_LOOT, ModuleName::SHILIANTA}) have(n);
  Value a = award(3);
  a.set("lottery", 2);
  a.set("node_id", "7");

  setBattle(M::FROM_NORMAL, 1, a);
  auto& m = FightModel::getInstance();
  // Both ids differ from the other numbers in this test, so a route that passed the wrong field
  // would show. They must be in the model before the close reads them.
  m.mapId = 4;
  m.newNodeId = 409;
  showAndWaitButtons();
  close();
  auto stages = testsupport::recording(ModuleName::CHUANGDANG);
  ASSERT_TRUE(stages);
  EXPECT_EQ(stages->opens.back()["mapId"].toInt(), 4);
  EXPECT_EQ(stages->opens.back()["nodeId"].toInt(), 409);

  for (const char* from : {M::FROM_BIWUCHANG_PAIMING, M::FROM_BIWUCHANG_CAOLIAN}) {
    // The first pass leaves the arena as the screen it opened, so another screen is made current
    // again before the second.
    core::ModuleManager::switchModule(ModuleName::HERO);
    setBattle(from, 5, a);
    showAndWaitButtons();
    close();
    // from is a plain character pointer. Wrapping one side in std::string makes the comparison go
    // by text instead of by address.
    EXPECT_EQ(testsupport::recording(ModuleName::BIWUCHANG)->opens.back()["from"].toText(),
              from == std::string(M::FROM_BIWUCHANG_PAIMING) ? "paiming" : "caolian");
  }

  for (int victory : {2, 4}) {
    setBattle(M::FROM_FUBEN_MONSTER, victory, a);
    showAndWaitButtons();
    close();
    const auto r = heard(ModuleMsgEvent::FUBEN_FIGHT_RESULT);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0].args.size(), 4u);
    EXPECT_EQ(r[0].args[0].truthy(), victory < 4);
    // sameRef asks for the award's own list, so handing over an equal copy would fail. The two
    // amounts after it are not set in this test and come from the fixture.
    EXPECT_TRUE(r[0].args[1].sameRef(a["nodeAward"]));
    EXPECT_EQ(r[0].args[2].toText(), "100");
    EXPECT_EQ(r[0].args[3].toText(), "50");
  }

  // These are the values next to those used elsewhere: 3 still gives true for the won flag, 6
  // gives false.
  for (int victory : {3, 6}) {
    setBattle(M::FROM_QIANG_DIZI, victory, a);
    showAndWaitButtons();
    close();
    const auto r = heard(ModuleMsgEvent::FIGHT_RESULT);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].args[0].truthy(), victory < 4);
  }

  setBattle(M::FROM_SHILIANTA, 1, a);
  showAndWaitButtons();
  close();
  const auto tower = heard(ModuleMsgEvent::SHILIANTA_UPDATE_NODE_STATE);
  ASSERT_EQ(tower.size(), 1u);
  ASSERT_EQ(tower[0].args.size(), 3u);
  // The three arguments are the star count given to award(3), the lottery value 2 and the node id
  // "7", in that order.
  EXPECT_EQ(tower[0].args[0].toInt(), 3);
  EXPECT_EQ(tower[0].args[1].toInt(), 2);
  EXPECT_EQ(tower[0].args[2].toText(), "7");
}

TEST_F(ResultRoutesTest, BossEventPlayerFightAsksTheServerAfterItsStep) {
  have(ModuleName::GMD);
  core::Global::nowMusic = std::string(core::SoundName::Battle);
  setBattle(M::FROM_GMD_PLAYER, 1, award(1));
  showAndWaitButtons();
  close();
  EXPECT_GE(at("route:gmd:checkBossState"), 0);
  EXPECT_EQ(core::Global::nowMusic, core::SoundName::MainMusic);
  EXPECT_TRUE(pumpUntil([&] { return !standin()->log().requests("04075").empty(); }));
}

TEST_F(ResultRoutesTest, SceneMusicFadesTheBattleTrackOutAndTheSceneTrackIn) {
  core::Global::nowMusic = std::string(core::SoundName::Battle);
  // Setting nowMusic names the current track but starts no sound. A voice has to be playing for
  // the later fade to have something to stop.
  core::SoundManager::getInstance().playByPath(std::string(core::SoundName::Battle), -1);
  setBattle(M::FROM_XIURU, 4, award(0));
  showAndWaitButtons();
  close();
  EXPECT_EQ(core::Global::nowMusic, core::SoundName::Battle);  // the friends screen: untouched

  setBattle(M::FROM_QIANG_DIZI, 4, award(0));
  showAndWaitButtons();
  close();
  EXPECT_EQ(core::Global::nowMusic, core::SoundName::MainMusic);
  // now() counts milliseconds and runFor takes seconds, so 3.1 here ends at t0 + 3100, just past
  // the 3 s fade.
  const double t0 = now();
  runFor(3.1);
  const auto fight = audio->voicesOf(std::string(core::SoundName::Battle));
  const auto scene = audio->voicesOf(std::string(core::SoundName::MainMusic));
  ASSERT_FALSE(fight.empty());
  ASSERT_EQ(scene.size(), 1u);
  EXPECT_FALSE(fight.back()->playing);
  // The scene track rises over 3 s: still low after one, full after three.
  auto volumeAt = [](const testsupport::RecordingAudio::Voice* v, double ms) {
    // The log holds changes, not samples: the volume at a moment is the last value logged at or
    // before it. This needs the log in time order, and gives 0 before the first entry.
    double vol = 0;
    for (const auto& [t, x] : v->volumeLog)
      if (t <= ms) vol = x;
    return vol;
  };
  EXPECT_LT(volumeAt(scene[0], t0 + 1000), 0.5);
  EXPECT_GT(volumeAt(scene[0], t0 + 3100), 0.95);

  // Nothing plays: nothing starts.
  core::Global::nowMusic.clear();
  setBattle(M::FROM_QIANG_DIZI, 4, award(0));
  showAndWaitButtons();
  close();
  EXPECT_TRUE(core::Global::nowMusic.empty());
}

// With the target module absent, a route has to skip its step without creating the module, and the
// exit and the HUD must follow all the same.
TEST_F(ResultRoutesTest, RouteToAMissingModuleCreatesNothingAndStillLeaves) {
  have(ModuleName::BOTTOMMENU);
  for (const char* from : {M::FROM_WUGONG_ZHENGDUO, M::FROM_FUBEN_LOG, M::FROM_BIWU_ZHANKUANG, M::FROM_SHILIANTA}) {
    SCOPED_TRACE(from);
    setBattle(from, 1, award(1));
    showAndWaitButtons();
    close();
    EXPECT_EQ(core::ModuleManager::getModule(ModuleName::FUBEN, false), nullptr);
    EXPECT_EQ(core::ModuleManager::getModule(ModuleName::GEST_PATCH_LOOT, false), nullptr);
    EXPECT_EQ(core::ModuleManager::getModule(ModuleName::BIWUCHANG, false), nullptr);
    EXPECT_EQ(core::ModuleManager::getModule(ModuleName::SHILIANTA, false), nullptr);
    // This check carries the next one: if the exit were missing, its position would be -1 and a
    // logged HUD entry would pass the order check by itself.
    EXPECT_GE(at(ModuleMsgEvent::FIGHT_EXIT), 0);
    EXPECT_GT(at("show:bottommenu.BottomMenu"), at(ModuleMsgEvent::FIGHT_EXIT));
  }
}

// Both origins expect the same list, so the VIP button follows its own route: even a battle from
// FROM_NORMAL sends the fuben result, and the scene track comes on for both.
TEST_F(ResultRoutesTest, VipButtonLoopsAndLeavesForRecharge) {
  have(ModuleName::BOTTOMMENU);
  for (const char* from : {M::FROM_FUBEN_MONSTER, M::FROM_NORMAL}) {
    SCOPED_TRACE(from);
    core::ModuleManager::switchModule(ModuleName::HERO);
    core::Global::nowMusic = std::string(core::SoundName::Battle);
    setBattle(from, 1, award(2));
    // The flag is read when the panel is shown, so it has to be set before showPanel.
    FightModel::getInstance().isTouchVip = true;
    showPanel();
    ASSERT_TRUE(panel->vipShown());
    // Reacts while the victory page still plays.
    EXPECT_FALSE(panel->closeButton()->visible());
    runFor(2);
    ASSERT_TRUE(panel->vipPlayer());
    EXPECT_FALSE(panel->vipPlayer()->isOver());  // looping
    log_->clear();
    tap(*panel->vipButton());
    const std::vector<std::string> want = {ModuleMsgEvent::FUBEN_FIGHT_RESULT, ModuleMsgEvent::FIGHT_EXIT,
                                           "switch:" + ModuleName::RECHARGE, "show:bottommenu.BottomMenu"};
    // The recharge screen's show entry is filtered out; its switch entry, which must come after
    // the exit, is what the comparison holds.
    std::vector<std::string> got;
    for (const auto& e : order())
      if (e != "show:" + ModuleName::RECHARGE) got.push_back(e);
    EXPECT_EQ(got, want);
    EXPECT_EQ(core::Global::nowMusic, core::SoundName::MainMusic);
    // The panel is reused by the next pass, so clear() must take the VIP button down. The flag is
    // reset too, as the model is shared.
    panel->clear();
    EXPECT_FALSE(panel->vipShown());
    FightModel::getInstance().isTouchVip = false;
  }
}

// The origin and outcome are ones that do show the button in the test above; the difference is
// isTouchVip, which stays unset here.
TEST_F(ResultRoutesTest, NoVipButtonWithoutARefusal) {
  setBattle(M::FROM_NORMAL, 1, award(1));
  showPanel();
  EXPECT_FALSE(panel->vipShown());
}

TEST_F(ResultRoutesTest, EmptyingTheAlertLayerLeavesThePanelUsable) {
  setBattle(M::FROM_XIURU, 4, award(0));
  showAndWaitButtons();
  // The alert layer drops its children without the panel's doing, and dispose follows. The second
  // showing uses the same battle and must attach the panel's parts again, which the parent check
  // on the failure page confirms.
  core::Layer3DManager::getInstance().removeAlertAllChild();
  panel->dispose();
  showAndWaitButtons();
  EXPECT_EQ(panel->name(), "fightOverUI");
  EXPECT_TRUE(panel->background());
  EXPECT_NE(panel->failure()->parent(), nullptr);
  close();
  EXPECT_GE(at(ModuleMsgEvent::FIGHT_EXIT), 0);
}

}  // namespace
