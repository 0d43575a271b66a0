// The round counter and the countdown between waves.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/MessageManager.h"
#include "core/TimerManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/NextFightUI.h"
#include "support/fight/ScreenFixture.h"

namespace {

using core::MessageManager;
using events::ModuleMsgEvent;
using modules::fight::Fight;
using modules::fight::FightControl;
using modules::fight::FightModel;

// Checks the round text of the top bar and the countdown between two waves. Most steps dispatch
// the module's messages directly instead of waiting for a battle to reach them, then read the
// screen through ui() or the count of next-wave requests in nextWaves. Where the countdown itself
// is measured, fightCtrl is stopped first, so that the battle's own loop does not end the wave in
// the meantime.
class CounterCountdown : public testsupport::FightScreenTest {
 protected:
  std::string counter() { return ui().topBar()->roundText()->text(); }
};

TEST_F(CounterCountdown, TheCounterReadsRoundZeroAtEachWaveAndAlwaysOutOf20) {
  startWhole("04010");
  EXPECT_EQ(counter(), "回合:0/20");
  EXPECT_EQ(ui().topBar()->roundText()->format().font, modules::fight::FightData::FontTop);
  EXPECT_EQ(ui().topBar()->roundText()->format().size, 18);
  // The second argument does not reach the text: 12 is sent and the total still reads 20.
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS, 7, 12);
  EXPECT_EQ(counter(), "回合:7/20");
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_UPDATE_BATTLE_NUMS, 2, 2);
  EXPECT_EQ(counter(), "回合:7/20") << "the wave number is not shown";
  // The next wave starts at 0 before its first action.
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  // Sent directly, without waiting for the countdown, so the counter can be read before the new
  // wave acts.
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
  EXPECT_EQ(counter(), "回合:0/20");
  ASSERT_TRUE(pumpUntil([&] { return counter() != "回合:0/20"; }));
  EXPECT_EQ(Fight::fightCtrl->currState(), FightControl::STATUS_ATTACK_WAITING);
  // A replay's init resets it.
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_REPLAY);
  ASSERT_TRUE(pumpUntil([&] { return ui().jumpBtn()->visible(); })) << "set up again for the replay";
  EXPECT_EQ(counter(), "回合:0/20");
}

TEST_F(CounterCountdown, TheCountdownShows321AndAsksForTheNextWaveWithinTwoToThreeSeconds) {
  startWhole("04010");
  Fight::fightCtrl->stop();
  const double t0 = now();
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  const auto next = ui().nextFightUI();
  ASSERT_TRUE(next && next->parent() == &ui());
  EXPECT_EQ(next->band()->name(), "nextFightBg");
  EXPECT_FALSE(next->touchable());
  // Starts with the digit already on show and grows only when the name changes, so polling every
  // 50 ms still lists a digit once.
  std::vector<std::string> digits{next->digit()->name()};
  double askedAt = -1;
  // Gives up after 4000 ms. askedAt then stays -1 and the lower bound below fails, so a missing
  // request cannot hang the test.
  while (now() - t0 < 4000 && askedAt < 0) {
    frame(50);
    if (digits.back() != next->digit()->name()) digits.push_back(next->digit()->name());
    if (nextWaves > 0) askedAt = now() - t0;
  }
  EXPECT_EQ(digits, (std::vector<std::string>{"nextFightD3", "nextFightD2", "nextFightD1"}));
  EXPECT_EQ(nextWaves, 1);
  EXPECT_GE(askedAt, 2000);
  // The extra 50 is one polling step: a request made at 3000 ms may be noticed only at the next
  // look.
  EXPECT_LE(askedAt, 3050);
  EXPECT_FALSE(next->running());
  EXPECT_FALSE(next->parent()) << "the module takes it away for the next wave";
}

TEST_F(CounterCountdown, OneWaveNeverShowsItAndThreeWavesShowItTwice) {
  struct Row {
    platform::Value reply;
    int shown;
  };
  // Countdowns stand between waves, so one wave gives 0 and three waves give 2.
  const Row rows[] = {{testsupport::BattleFixtures::oneWave(), 0}, {testsupport::BattleFixtures::threeWaves(), 2}};
  for (const auto& r : rows) {
    startWhole("04010", r.reply);
    // The waves play by themselves, the countdown between them included.
    int shown = 0;
    bool up = false;
    ASSERT_TRUE(pumpUntil([&] {
      if (ui().nextBattleTipsShown() && !up) ++shown;
      up = ui().nextBattleTipsShown();
      return ui().battleOverShown();
    }));
    EXPECT_EQ(shown, r.shown);
    MessageManager::dispatch(Fight::FIGHT_EXIT);
  }
}

TEST_F(CounterCountdown, AnExitDuringTheCountdownSendsNoNextWave) {
  startWhole("04010");
  Fight::fightCtrl->stop();
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
  // 1100 ms is short of the earliest request at 2000 ms, so the exit falls in the middle of the
  // countdown.
  frame(1100);
  ASSERT_TRUE(ui().nextFightUI()->running());
  MessageManager::dispatch(Fight::FIGHT_EXIT);
  EXPECT_FALSE(ui().nextFightUI()->running());
  EXPECT_FALSE(ui().nextFightUI()->parent());
  // 50 frames of 100 ms make 5000 ms, well past the 3050 ms limit of the timing test, so a
  // countdown still alive would have asked by now.
  for (int i = 0; i < 50; ++i) frame(100);
  EXPECT_EQ(nextWaves, 0);
  // The next battle has no countdown standing.
  startWhole("04016");
  EXPECT_FALSE(ui().nextFightUI()->parent());
}

}  // namespace
