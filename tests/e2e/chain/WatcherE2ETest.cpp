#include <gtest/gtest.h>

#include "ChainFixture.h"
#include "core/Layer3DManager.h"
#include "modules/drop/Drop.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/view/FightUI.h"
#include "modules/guide/GuideSteps.h"
#include "modules/home/Home.h"

namespace chaintest {

using core::ModuleManager;
using core::ModuleName;
using modules::drop::Drop;

class Watcher : public ChainTest {
 protected:
  void SetUp() override {
    ChainTest::SetUp();
    modules::guide::Guide04::resetAll();
    modules::guide::Guide10::resetAll();
  }
  void TearDown() override {
    modules::guide::Guide04::resetAll();
    modules::guide::Guide10::resetAll();
    ChainTest::TearDown();
  }
  void reachHome() {
    login();
    ASSERT_TRUE(waitForModule(ModuleName::HOME));
  }
  bool dialogUp() const { return core::Layer3DManager::getInstance().hasAlertName("dropUI"); }
  void dropConnection() {
    standin_->server().dropConnections();
    ASSERT_TRUE(pumpUntil([&] { return dialogUp(); }));
  }
  std::shared_ptr<Drop> drop() const { return Drop::instance(); }
};

TEST_F(Watcher, LossOnHomeShowsOneDialogAndYesLogsInAgainToHome) {
  reachHome();
  auto fight = std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT));
  fight->show();
  modules::guide::Guide10::start(2);
  modules::guide::Guide04::start(2);
  dropConnection();
  EXPECT_EQ(core::Layer3DManager::getInstance().getAlertLayerChildNums(), 1);
  core::MessageManager::dispatch("net_close_msg");
  EXPECT_EQ(core::Layer3DManager::getInstance().getAlertLayerChildNums(), 1);

  drop()->dropUI()->clickYes();
  EXPECT_FALSE(dialogUp());
  EXPECT_FALSE(modules::guide::Guide10::mySp);
  EXPECT_FALSE(modules::guide::Guide04::mySp);
  ASSERT_TRUE(pumpUntil([&] { return !drop()->reconnecting(); }));
  EXPECT_EQ(requestsOf("02001"), 2);
  EXPECT_EQ(requestsOf("03020"), 2);
  EXPECT_EQ(archiveFetches(), 1);  // the re-login does not load the archive
  EXPECT_FALSE(fight->isShow());
  EXPECT_FALSE(fight->fightUI->parent());
  EXPECT_EQ(current(), ModuleName::HOME);
  EXPECT_TRUE(Drop::watching());
}

TEST_F(Watcher, NoReturnsToTheLoginScreenWithTheWatcherOffAndTheHudGone) {
  reachHome();
  modules::guide::Guide10::start(3);
  dropConnection();
  drop()->dropUI()->clickNo();
  ASSERT_TRUE(waitForModule(ModuleName::START));
  EXPECT_FALSE(Drop::watching());
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::BOTTOMMENU, false));
  EXPECT_FALSE(modules::home::Home::createBottomMenu);
  // The tour keeps running; only its step is cleared.
  EXPECT_TRUE(modules::guide::Guide10::mySp);
  EXPECT_EQ(modules::guide::Guide10::step, 0);
}

TEST_F(Watcher, NoBeforeAnyHomeNeverCreatesAHudToDestroyIt) {
  standin_->server().queueSilence("02006");
  login();
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("02006") == 1; }));
  dropConnection();
  drop()->dropUI()->clickNo();
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::BOTTOMMENU, false));
  EXPECT_FALSE(Drop::watching());
}

TEST_F(Watcher, YesOnTheLoginScreenOpensAFreshLoginScreen) {
  standin_->server().queueSilence("02006");
  login();
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("02006") == 1; }));
  auto before = ModuleManager::getCurrentModule();
  dropConnection();
  drop()->dropUI()->clickYes();
  auto after = ModuleManager::getCurrentModule();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Name(), ModuleName::START);
  EXPECT_NE(after, before);
}

TEST_F(Watcher, AfterAnAccountSwitchALossShowsNoDialog) {
  reachHome();
  // The settings screen's account switch.
  Drop::removeListenerDrop();
  core::net::GameNet::getinstance().close();
  standin_->server().dropConnections();
  pumpFrames(100);
  EXPECT_FALSE(dialogUp());
  EXPECT_FALSE(drop()->isShow());
}

TEST_F(Watcher, DoubleArmingIsOneListener) {
  Drop::addListenerDrop();
  Drop::addListenerDrop();
  Drop::removeListenerDrop();
  EXPECT_FALSE(Drop::watching());
}

TEST_F(Watcher, ReloginWithoutAnswerGivesUpToTheLoginScreenWithAMessage) {
  reachHome();
  dropConnection();
  standin_->server().queueSilence("03002");
  drop()->dropUI()->clickYes();
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("03002") == 2; }));
  pumpFrames(15000 / 5 + 10);
  ASSERT_EQ(current(), ModuleName::START);
  EXPECT_FALSE(Drop::watching());
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::BOTTOMMENU, false));
  auto start = std::dynamic_pointer_cast<FakeStart>(ModuleManager::getCurrentModule());
  ASSERT_TRUE(start);
  EXPECT_EQ(start->lastArgs["dropMsg"].toText(), Drop::RELOGIN_FAILED);
}

// A battle from the battle scenario is running when the connection drops: the re-login ends it
// with one exit event.
class WatcherInBattle : public Watcher {
 protected:
  std::string scenario() const override { return "battle"; }
};

TEST_F(WatcherInBattle, ReloginHidesTheRunningBattleWithOneExit) {
  reachHome();
  int shows = 0, exits = 0;
  core::MessageManager::addListener("mod_show", core::MsgFunc::anonymous([&](const platform::Args&) { ++shows; }));
  core::MessageManager::addListener(modules::fight::Fight::FIGHT_EXIT,
                                    core::MsgFunc::anonymous([&](const platform::Args&) { ++exits; }));
  auto fight = std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT));
  ASSERT_TRUE(fight);
  core::net::GameNet::getinstance().sendMsg(platform::Value::object({{"mod", 4}, {"act", 10}, {"pk_user_id", 7}}));
  ASSERT_TRUE(pumpUntil([&] { return shows == 1; }));
  ASSERT_TRUE(fight->isShow());
  ASSERT_TRUE(fight->fightUI && fight->fightUI->parent());
  EXPECT_EQ(modules::fight::FightModel::getInstance().from, "fromBiwuchangPaiming");

  dropConnection();
  drop()->dropUI()->clickYes();
  ASSERT_TRUE(pumpUntil([&] { return !drop()->reconnecting(); }));
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(fight->isShow());
  EXPECT_FALSE(fight->fightUI->parent());
  EXPECT_TRUE(modules::fight::FightModel::getInstance().heroList.empty());
  EXPECT_EQ(current(), ModuleName::HOME);
}

}  // namespace chaintest
