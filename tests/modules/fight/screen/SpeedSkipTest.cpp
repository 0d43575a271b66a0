// The speed and skip buttons of the battle screen, by role level, VIP rules, origin and replay.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/common/Alert.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightUI.h"
#include "support/fight/ScreenFixture.h"

namespace {

using core::MessageManager;
using events::ModuleMsgEvent;
using modules::fight::Fight;
using modules::fight::FightControl;
using modules::fight::FightData;
using modules::fight::FightModel;
using platform::Value;

// Checks when the speed and skip buttons appear and what pressing them does. For the skip, a row
// of kRows gives role, VIP rules, progress and origin; the test sets these, starts the battle,
// sends round events 0, 1 and 2 by hand and then presses the button. The press is judged by its
// traces in fightOvers, controlStates, isTouchVip, the toasts and the alert layer. The loop is
// mostly held with fightCtrl->stop(), so that its own round events do not mix with those of the
// test. Speed is read from FIGHT_ACCELERATE, which outlives a battle.
enum class Progress { None, NodePassed, NodeUnpassed, FloorStar, FloorNoStar };
// What the press must lead to: Skips ends the wave, Toast shows a VIP refusal, Alert opens a
// dialog about the node, and Nothing means that there is no button to press.
enum class Press { Skips, Toast, Alert, Nothing };

// One battle and its expected skip. A rule listed in refusing turns away vip 0 but lets vip 1
// through, as the first two rows show. toastCode names the rule whose refusal text must appear and
// stays 0 where no toast is expected.
struct SkipRow {
  const char* name;
  int level, vip;
  const char* start;  // a whole start reply, or "stage", "dungeon", "tower"
  bool replay;
  std::vector<int> refusing;
  Progress progress;
  int skipFrom;  // outside replays: round event from which the skip shows (0: the first), -1 never
  Press press;
  int toastCode = 0;
};

class SpeedSkip : public testsupport::FightScreenTest {
 protected:
  FightModel& model() { return FightModel::getInstance(); }

  // Three names start a members-first battle with act 1, 37 or 97; other texts are taken as the id
  // of a whole start reply.
  void start(const SkipRow& r) {
    const std::string s = r.start;
    if (s == "stage") return startMembersFirst(1);
    if (s == "dungeon") return startMembersFirst(37);
    if (s == "tower") return startMembersFirst(97);
    startWhole(s);
  }

  // Plays the battle to its result panel by the module's own events, then replays it.
  void endAndReplay() {
    // These three origins wait for the player's move, so the start button has to be pressed before
    // there is a script to play.
    if (model().from == FightModel::FROM_NORMAL || model().from == FightModel::FROM_FUBEN_MONSTER ||
        model().from == FightModel::FROM_SHILIANTA) {
      tapOn(ui().startSkillBar()->startButton());
      ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME; }));
    }
    // Five passes bound the loop; a battle with no result by then fails at the assertion below it.
    // Waves count from 0 in the model, so after the first pass nowBattleNums must be 1.
    for (int wave = 0; wave < 5; ++wave) {
      MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
      // The last wave leads to the result panel, and there is no further wave to ask for.
      if (ui().battleOverShown()) break;
      MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
      ASSERT_TRUE(pumpUntil([&] { return waveOnField() && model().nowBattleNums == wave + 1; }));
    }
    ASSERT_TRUE(ui().battleOverShown());
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_REPLAY);
    ASSERT_TRUE(pumpUntil([&] { return ui().jumpBtn()->visible() && waveOnField(); })) << "set up again for the replay";
  }

  void round(int n) { MessageManager::dispatch(ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS, n, 3); }
};

// The first two rows, and the two tower rows with a star, differ in their input only by vip, to
// show one rule both refusing and allowing. Rows that expect a skip in spite of a long refusing
// list prove that none of those rules is asked. The replay rows expect a skip even where the same
// origin offers none outside a replay or a rule would refuse it.
const SkipRow kRows[] = {
    {"arena skip from round 2, rule 109 refuses", 20, 0, "04010", false, {109}, Progress::None, 2, Press::Toast, 109},
    {"arena skip allowed by rule 109", 20, 1, "04010", false, {109}, Progress::None, 2, Press::Skips},
    {"arena drill asks rule 109", 20, 0, "04016", false, {109}, Progress::None, 2, Press::Toast, 109},
    {"dungeon hero asks rule 103", 20, 0, "04039", false, {103}, Progress::None, 2, Press::Toast, 103},
    {"humiliation asks rule 107", 20, 0, "04042", false, {107}, Progress::None, 2, Press::Toast, 107},
    {"martial contest asks rule 110", 20, 0, "04006", false, {110}, Progress::None, 2, Press::Toast, 110},
    {"disciple raid asks rule 111", 20, 0, "04018", false, {111}, Progress::None, 2, Press::Toast, 111},
    {"boss event from round 2, no rule", 20, 0, "04061", false, {101, 103, 105, 106, 107, 109, 110, 111}, Progress::None, 2,
     Press::Skips},
    {"boss event player, no rule", 20, 0, "04069", false, {109}, Progress::None, 2, Press::Skips},
    {"arena report at once, no rule", 20, 0, "04009", false, {109}, Progress::None, 0, Press::Skips},
    {"tower floor with a star asks rule 106", 20, 0, "tower", false, {106}, Progress::FloorStar, 0, Press::Toast, 106},
    {"tower floor with a star, rule 106 allows", 20, 1, "tower", false, {106}, Progress::FloorStar, 0, Press::Skips},
    {"tower floor without a star", 20, 0, "tower", false, {}, Progress::FloorNoStar, -1, Press::Nothing},
    {"dungeon node passed asks no rule", 20, 0, "dungeon", false, {101, 103, 105, 106, 107, 109, 110, 111},
     Progress::NodePassed, 0, Press::Skips},
    {"dungeon node not passed", 20, 0, "dungeon", false, {}, Progress::NodeUnpassed, -1, Press::Alert},
    {"dungeon node without a record", 20, 0, "dungeon", false, {}, Progress::None, -1, Press::Alert},
    {"story stage: no skip outside replays", 20, 0, "stage", false, {105}, Progress::None, -1, Press::Nothing},
    {"dungeon log: no skip outside replays", 20, 0, "04041", false, {105}, Progress::None, -1, Press::Nothing},
    {"story stage replay skips without a rule", 20, 0, "stage", true, {101, 103, 105, 106, 107, 109, 110, 111},
     Progress::None, -1, Press::Skips},
    {"dungeon log replay skips without a rule", 20, 0, "04041", true, {105}, Progress::None, -1, Press::Skips},
    {"arena replay skips without rule 109", 20, 0, "04010", true, {109}, Progress::None, 2, Press::Skips},
    {"tower replay without a star skips without rule 106", 20, 0, "tower", true, {106}, Progress::FloorNoStar, -1,
     Press::Skips},
};

TEST_F(SpeedSkip, SkipRulesByOriginProgressAndReplay) {
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.name);
    // Each row is its own battle in the same run; the module, screen and loop stay.
    setRole(r.level, r.vip);
    setVipRules(r.refusing);
    switch (r.progress) {
      case Progress::NodePassed: setDungeon(101, "1", 0, 5, 5); break;
      case Progress::NodeUnpassed: setDungeon(101, "0", 0, 5, 5); break;
      // The fought floor is 101. The next case gives the star to 102 instead, so a star on another
      // floor must not bring the skip.
      case Progress::FloorStar: setTower({{100, false}, {101, true}}); break;
      case Progress::FloorNoStar: setTower({{101, false}, {102, true}}); break;
      // Stores a node other than the fought 101, so a dungeon row with this progress finds no
      // record for its own node.
      case Progress::None: setDungeon(999, "", 0); break;
    }
    start(r);
    if (HasFatalFailure()) return;
    if (r.replay) {
      endAndReplay();
      if (HasFatalFailure()) return;
      EXPECT_TRUE(ui().jumpBtn()->visible()) << "a replay offers the skip at once";
    } else {
      EXPECT_FALSE(ui().jumpBtn()->visible());
      EXPECT_FALSE(ui().speedBtn()->visible());
      // A members-first battle gets its first round event from the script.
      const bool choice = ui().startSkillBar()->parent() != nullptr;
      if (choice) {
        tapOn(ui().startSkillBar()->startButton());
        ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME; }));
        EXPECT_TRUE(ui().speedBtn()->visible());
        // The script has sent its first round event by now, which is enough only for rows with
        // skipFrom 0, such as a passed dungeon node.
        EXPECT_EQ(ui().jumpBtn()->visible(), r.skipFrom == 0);
      }
      // The loop is held so that only the round events of the test reach the screen.
      Fight::fightCtrl->stop();
    }
    for (int n : {0, 1, 2}) {
      round(n);
      EXPECT_TRUE(ui().speedBtn()->visible());
      // For rounds 0, 1 and 2, skipFrom 2 gives false, false, true; -1 gives false throughout, and
      // a replay gives true throughout.
      const bool offered = r.replay || (r.skipFrom >= 0 && n >= r.skipFrom);
      EXPECT_EQ(ui().jumpBtn()->visible(), offered) << "round " << n;
    }
    // The round events keep the button hidden for these nodes, so it is shown by hand to reach the
    // check that the press makes for itself.
    if (r.press == Press::Alert) ui().jumpBtn()->setVisible(true);  // a record lost after the round event
    // The counters run on from row to row, so the effect of the press is measured against these
    // starting values.
    const int overs = fightOvers;
    const auto states = controlStates.size();
    // Reset so that a refusal in an earlier row is not taken for one in this row.
    model().isTouchVip = false;
    settle();
    if (ui().jumpBtn()->visible()) tapOn(ui().jumpBtn());
    auto& layers = core::Layer3DManager::getInstance();
    switch (r.press) {
      case Press::Skips:
        EXPECT_EQ(fightOvers, overs + 1);
        ASSERT_GT(controlStates.size(), states);
        // The entry at the old size is the first state sent after the press, and a skip must send
        // 9 first.
        EXPECT_EQ(controlStates[states], 9);
        EXPECT_FALSE(model().isTouchVip);
        break;
      case Press::Toast:
        EXPECT_EQ(fightOvers, overs);
        EXPECT_EQ(controlStates.size(), states);
        EXPECT_TRUE(model().isTouchVip);
        EXPECT_FALSE(toasts().empty());
        // EXPECT_FALSE lets the test go on after a failure, so back() needs this guard against an
        // empty list.
        if (!toasts().empty()) { EXPECT_EQ(toasts().back(), refusal(r.toastCode)); }
        break;
      case Press::Alert: {
        EXPECT_EQ(fightOvers, overs);
        ASSERT_TRUE(layers.hasAlertName(modules::common::Alert::NAME));
        std::shared_ptr<modules::common::Alert> alert;
        // The layer may hold other children, so the dialog is picked out by its type; the cast
        // gives null for the rest.
        for (int i = 0; i < layers.alertLayer()->numChildren(); ++i)
          if (auto a = std::dynamic_pointer_cast<modules::common::Alert>(layers.alertLayer()->getChildAt(i))) alert = a;
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->top(), 180);
        EXPECT_EQ(alert->style(), modules::common::Alert::OK);
        EXPECT_NE(alert->label->text().find(modules::fight::FightUI::NODE_NOT_PASSED), std::string::npos);
        frames(10);
        // The dialog's own button, pressed (it can stand below the test stage's edge).
        platform::Event ok(platform::Event::TRIGGERED);
        alert->okBtn->dispatchEvent(ok);
        frames(20);
        EXPECT_FALSE(layers.hasAlertName(modules::common::Alert::NAME));
        EXPECT_EQ(fightOvers, overs) << "its button only closes it";
        break;
      }
      case Press::Nothing:
        EXPECT_FALSE(ui().jumpBtn()->visible());
        EXPECT_EQ(fightOvers, overs);
        break;
    }
    MessageManager::dispatch(modules::fight::Fight::FIGHT_EXIT);
    // A dialog left standing would still be found by name in a later row.
    layers.removeAlertAllChild();
    frames(5);
  }
}

// One role, the factor and button picture its battle starts with, and what two presses make of
// them. The factor 0.5 goes with jiashu1 and 0.3 with jiashu2.
struct SpeedRow {
  int level, vip;
  double factor;
  const char* texture;
  // Factors after each of two presses; a refusal leaves the factor.
  double afterFirst, afterSecond;
  bool refused;
};

// Level 10 or vip 1 is enough by itself to start at 0.3, and presses then switch to 0.5 and back.
// With level 9 and vip 0 the battle starts at 0.5, and each press is refused under rule 101.
TEST_F(SpeedSkip, SpeedByLevelAndVipAndItsToggle) {
  const SpeedRow rows[] = {
      {9, 0, 0.5, "jiashu1", 0.5, 0.5, true},
      {10, 0, 0.3, "jiashu2", 0.5, 0.3, false},
      {9, 1, 0.3, "jiashu2", 0.5, 0.3, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level) + " vip " + std::to_string(r.vip));
    setRole(r.level, r.vip);
    setVipRules({101});
    // A value that no row expects, so a start that fails to set the factor is noticed.
    FightData::FIGHT_ACCELERATE = 0.7;
    startWhole("04010");
    if (HasFatalFailure()) return;
    Fight::fightCtrl->stop();
    EXPECT_DOUBLE_EQ(FightData::FIGHT_ACCELERATE, r.factor);
    EXPECT_EQ(ui().speedBtn()->sname, r.texture);
    EXPECT_FALSE(ui().speedBtn()->visible()) << "hidden until the first round event";
    round(1);
    ASSERT_TRUE(ui().speedBtn()->visible());
    model().isTouchVip = false;
    settle();
    tapOn(ui().speedBtn());
    EXPECT_DOUBLE_EQ(FightData::FIGHT_ACCELERATE, r.afterFirst);
    EXPECT_EQ(model().isTouchVip, r.refused);
    // The same in all the rows: the refused role stays at 0.5, and the other two have just
    // switched to it from 0.3.
    EXPECT_EQ(ui().speedBtn()->sname, "jiashu1");
    if (r.refused) {
      ASSERT_FALSE(toasts().empty());
      EXPECT_EQ(toasts().back(), refusal(101));
    }
    settle();
    tapOn(ui().speedBtn());
    EXPECT_DOUBLE_EQ(FightData::FIGHT_ACCELERATE, r.afterSecond);
    EXPECT_EQ(ui().speedBtn()->sname, r.afterSecond == 0.3 ? "jiashu2" : "jiashu1");
    MessageManager::dispatch(Fight::FIGHT_EXIT);
  }
}

// The factor is shared by all battles, so unless the start sets it anew, the 0.5 chosen here would
// carry over into the second one.
TEST_F(SpeedSkip, TheNextBattleStartsFastAgain) {
  setRole(10, 0);
  startWhole("04010");
  Fight::fightCtrl->stop();
  round(1);
  settle();
  tapOn(ui().speedBtn());
  ASSERT_DOUBLE_EQ(FightData::FIGHT_ACCELERATE, 0.5);
  MessageManager::dispatch(Fight::FIGHT_EXIT);
  startWhole("04016");
  EXPECT_DOUBLE_EQ(FightData::FIGHT_ACCELERATE, 0.3);
  EXPECT_EQ(ui().speedBtn()->sname, "jiashu2");
}

TEST_F(SpeedSkip, SpeedStaysHiddenDuringTheMoveChoiceUntilTheScript) {
  startMembersFirst(1);
  frames(30, 20);
  EXPECT_FALSE(ui().speedBtn()->visible());
  ASSERT_TRUE(ui().startSkillBar()->parent());
  // The script is held back, then arrives.
  standin().server().queueSilence("04002");
  // The request goes out and gets no answer, which holds the screen between the choice and the
  // script for as long as the test needs.
  tapOn(ui().startSkillBar()->startButton());
  ASSERT_TRUE(pumpUntil([&] { return standin().server().log().requests("04002").size() == 1; }));
  frames(30, 20);
  EXPECT_FALSE(ui().speedBtn()->visible()) << "the script has not arrived yet";
  // Delivers the script by hand. The button must be visible as soon as the dispatch returns, with
  // no frame in between.
  MessageManager::dispatch("04002", testsupport::FightTest::fixture("socket/04002.json"));
  EXPECT_TRUE(ui().speedBtn()->visible());
  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() >= FightControl::STATUS_HIDE_FIRSTNAME; }));
}

// State 9 is what a skip itself sends, so this is the case of a second press after a skip: it must
// not end the wave again or send another state.
TEST_F(SpeedSkip, ASkipInState9DoesNothing) {
  startWhole("04009");
  Fight::fightCtrl->stop();
  // This origin offers the skip from the first round event on, so round 0 is enough to bring up
  // the button.
  round(0);
  ASSERT_TRUE(ui().jumpBtn()->visible());
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS, 9);
  ASSERT_EQ(Fight::fightCtrl->currState(), 9);
  // Counted after the test's own 9, so only a state sent by the press can raise the size.
  const auto states = controlStates.size();
  settle();
  tapOn(ui().jumpBtn());
  EXPECT_EQ(fightOvers, 0);
  EXPECT_EQ(controlStates.size(), states);
}

TEST_F(SpeedSkip, SkippingTheFirstOfThreeWavesShowsTheCountdownAndWaveTwoPlays) {
  startWhole("04010", testsupport::BattleFixtures::threeWaves());
  // This origin offers the skip from round 2 on.
  round(2);
  ASSERT_TRUE(ui().jumpBtn()->visible());
  settle();
  tapOn(ui().jumpBtn());
  // A skip ends only the wave being played. With two more to come, the countdown follows instead
  // of the result panel.
  EXPECT_EQ(fightOvers, 1);
  ASSERT_TRUE(ui().nextFightUI());
  EXPECT_EQ(ui().nextFightUI()->parent(), &ui());
  ASSERT_TRUE(pumpUntil([&] { return nextWaves == 1; }));
  // Index 1 is the second wave. The loop was never stopped in this test, so countdown and wave run
  // on by themselves.
  ASSERT_TRUE(pumpUntil([&] { return waveOnField() && model().nowBattleNums == 1; }));
  EXPECT_FALSE(ui().nextFightUI()->parent());
  ASSERT_TRUE(pumpUntil([&] { return Fight::fightCtrl->currState() == FightControl::STATUS_ATTACK_WAITING; }));
}

// Uses try and catch instead of EXPECT_THROW because the text of the exception is checked as well.
TEST(TowerModel, OnlyGetInstanceMakesIt) {
  using modules::activity::shilianta::ShiLianTaModel;
  try {
    ShiLianTaModel direct;
    // Reached only when the constructor did not throw.
    ADD_FAILURE() << "made directly";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "请用 getInstance() 取实例");
  }
  EXPECT_EQ(&ShiLianTaModel::getInstance(), &ShiLianTaModel::getInstance());
  EXPECT_TRUE(ShiLianTaModel::getInstance().mapList.isArray());
}

}  // namespace
