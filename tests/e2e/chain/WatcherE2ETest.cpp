#include <gtest/gtest.h>

#include "ChainFixture.h"
#include "core/Layer3DManager.h"
#include "modules/drop/Drop.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/view/FightUI.h"
#include "modules/guide/GuideSteps.h"
#include "support/guide/LiveSteps.h"
#include "modules/home/Home.h"
#include "platform/ui/Label.h"

namespace chaintest {

using core::ModuleManager;
using core::ModuleName;
using modules::drop::Drop;

// The guide steps keep their instance and step number in statics, which outlive a test. They are
// therefore reset on both sides: before, so that no earlier state counts, and after, so that none
// is passed on.
class Watcher : public ChainTest {
 protected:
  void SetUp() override {
    ChainTest::SetUp();
    testsupport::resetLiveSteps();
  }
  void TearDown() override {
    testsupport::resetLiveSteps();
    ChainTest::TearDown();
  }
  // A failed ASSERT in here ends only this helper, not the test that called it; the same holds for
  // dropConnection().
  void reachHome() {
    login();
    ASSERT_TRUE(waitForModule(ModuleName::HOME));
  }
  // Looks for the dialog by name on the alert layer, so it turns false as soon as anything empties
  // that layer, even if Drop itself did not close the dialog.
  bool dialogUp() const { return core::Layer3DManager::getInstance().hasAlertName("dropUI"); }
  // The cut comes from the server's side, and the client has to notice it through its socket;
  // hence the wait for the dialog.
  void dropConnection() {
    standin_->server().dropConnections();
    ASSERT_TRUE(pumpUntil([&] { return dialogUp(); }));
  }
  std::shared_ptr<Drop> drop() const { return Drop::instance(); }
  // A running step of the kind G, at the given step.
  template <class G>
  static void live(int at) {
    G::mySp = std::make_shared<G>();
    G::step = at;
  }
};

TEST_F(Watcher, LossOnHomeShowsOneDialogAndYesLogsInAgainToHome) {
  reachHome();
  auto fight = std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT));
  fight->show();
  live<modules::guide::Guide10>(2);
  live<modules::guide::Guide04>(2);
  dropConnection();
  // This count leaves out the layer's veil, so 1 means the dialog alone.
  EXPECT_EQ(core::Layer3DManager::getInstance().getAlertLayerChildNums(), 1);
  // A second close message while the dialog is up must not stack another one on it.
  core::MessageManager::dispatch("net_close_msg");
  EXPECT_EQ(core::Layer3DManager::getInstance().getAlertLayerChildNums(), 1);

  // The dialog and both guide steps go within the click itself, before any frame is pumped; only
  // the login needs time.
  drop()->dropUI()->clickYes();
  EXPECT_FALSE(dialogUp());
  EXPECT_FALSE(modules::guide::Guide10::mySp);
  EXPECT_FALSE(modules::guide::Guide04::mySp);
  ASSERT_TRUE(pumpUntil([&] { return !drop()->reconnecting(); }));
  EXPECT_EQ(requestsOf("02001"), 2);
  EXPECT_EQ(requestsOf("03020"), 2);
  EXPECT_EQ(archiveFetches(), 1);  // the re-login does not load the archive
  // The fight was shown before the loss, and the re-login has to take it off the screen as well.
  EXPECT_FALSE(fight->isShow());
  EXPECT_FALSE(fight->fightUI->parent());
  EXPECT_EQ(current(), ModuleName::HOME);
  EXPECT_TRUE(Drop::watching());
}

TEST_F(Watcher, NoReturnsToTheLoginScreenWithTheWatcherOffAndTheHudGone) {
  reachHome();
  live<modules::guide::Guide10>(3);
  dropConnection();
  drop()->dropUI()->clickNo();
  ASSERT_TRUE(waitForModule(ModuleName::START));
  EXPECT_FALSE(Drop::watching());
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::BOTTOMMENU, false));
  EXPECT_FALSE(modules::home::Home::createBottomMenu);
  // "否" ends the tour as "是" does.
  EXPECT_FALSE(modules::guide::Guide10::mySp);
  EXPECT_EQ(modules::guide::Guide10::step, 0);
}

TEST_F(Watcher, NoBeforeAnyHomeNeverCreatesAHudToDestroyIt) {
  // Without an answer to "02006" the login stops short of home, so the connection is lost before a
  // HUD was ever made.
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
  // Holding the old module keeps its address in use, so the comparison below cannot be fooled by a
  // new object placed at the same spot.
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
  // The listener is already off when the socket closes, so the client's own close raises no dialog
  // either.
  core::net::GameNet::getinstance().close();
  standin_->server().dropConnections();
  // There is no event to wait for when nothing should happen, so a fixed number of frames is given
  // instead.
  pumpFrames(100);
  EXPECT_FALSE(dialogUp());
  EXPECT_FALSE(drop()->isShow());
}

TEST_F(Watcher, DoubleArmingIsOneListener) {
  Drop::addListenerDrop();
  Drop::addListenerDrop();
  // One removal has to undo both additions. If the listener were registered twice, the watcher
  // would still be on here.
  Drop::removeListenerDrop();
  EXPECT_FALSE(Drop::watching());
}

TEST_F(Watcher, ReloginWithoutAnswerGivesUpToTheLoginScreenWithAMessage) {
  reachHome();
  dropConnection();
  // The first login has already had its "03002" answered, so the silence falls on the re-login's
  // request, the second in the log.
  standin_->server().queueSilence("03002");
  drop()->dropUI()->clickYes();
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("03002") == 2; }));
  // 3010 frames at 5 ms make 15050 ms, enough for the re-login to give up.
  pumpFrames(15000 / 5 + 10);
  ASSERT_EQ(current(), ModuleName::START);
  EXPECT_FALSE(Drop::watching());
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::BOTTOMMENU, false));
  auto start = std::dynamic_pointer_cast<FakeStart>(ModuleManager::getCurrentModule());
  ASSERT_TRUE(start);
  // The reason travels as an argument of the module switch, which FakeStart stores when it is
  // opened.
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
  // Counting starts after home is reached, so that nothing shown or left during the login is
  // included.
  int shows = 0, exits = 0;
  core::MessageManager::addListener("mod_show", core::MsgFunc::anonymous([&](const platform::Args&) { ++shows; }));
  core::MessageManager::addListener(modules::fight::Fight::FIGHT_EXIT,
                                    core::MsgFunc::anonymous([&](const platform::Args&) { ++exits; }));
  auto fight = std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT));
  ASSERT_TRUE(fight);
  // Module 4 and act 10 ask for a battle; the answer opens the fight, which is seen through
  // "mod_show".
  core::net::GameNet::getinstance().sendMsg(platform::Value::object({{"mod", 4}, {"act", 10}, {"pk_user_id", 7}}));
  ASSERT_TRUE(pumpUntil([&] { return shows == 1; }));
  ASSERT_TRUE(fight->isShow());
  ASSERT_TRUE(fight->fightUI && fight->fightUI->parent());
  EXPECT_EQ(modules::fight::FightModel::getInstance().from, "fromBiwuchangPaiming");

  dropConnection();
  drop()->dropUI()->clickYes();
  ASSERT_TRUE(pumpUntil([&] { return !drop()->reconnecting(); }));
  // Exactly one: a second exit event would make listeners handle the end of the same battle twice.
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(fight->isShow());
  EXPECT_FALSE(fight->fightUI->parent());
  EXPECT_TRUE(modules::fight::FightModel::getInstance().heroList.empty());
  EXPECT_EQ(current(), ModuleName::HOME);
}

TEST_F(Watcher, YesShowsTheReconnectionTextOverTheRealLoadingBar) {
  reachHome();
  dropConnection();
  // Queued after the loss and before the click, so that it meets the re-login's "02001" and leaves
  // the text up long enough to be examined.
  standin_->server().queueSilence("02001");  // the re-login stays pending
  drop()->dropUI()->clickYes();
  ASSERT_TRUE(drop()->reconnecting());
  auto& alert = *core::Layer3DManager::getInstance().alertLayer();
  auto text = std::dynamic_pointer_cast<platform::ui::Label>(alert.getChildByName("globalLoading"));
  ASSERT_TRUE(text) << "the bar's text is on the alert layer";
  EXPECT_TRUE(text->visible());
  EXPECT_EQ(text->text(), Drop::CONNECTING);
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("02001") == 2; }));
  EXPECT_TRUE(text->visible()) << "still shown while the re-login waits";
  // The white text is drawn under the spinner.
  auto shot = render_->snap();
  ASSERT_TRUE(shot && shot->ok());
  // The bounds are taken in stage coordinates, since the pixels are read from a picture of the
  // whole stage.
  const auto b = text->getBounds(&render_->stage());
  // Being visible does not prove that the text was drawn, so nearly white pixels (within 40 of
  // white) are counted inside its bounds. Each match adds 1, and more than 30 are needed.
  int bright = 0;
  for (int y = static_cast<int>(b.y); y < b.y + b.height; ++y)
    for (int x = static_cast<int>(b.x); x < b.x + b.width; ++x) bright += shot->at(x, y).near(0xFFFFFF, 40);
  EXPECT_GT(bright, 30) << "no text drawn at " << b.x << "," << b.y;
  render_->renderer().renderFrame(render_->stage());
  EXPECT_TRUE(render_->renderer().savePng(testsupport::outputPath("watcher_reconnecting.png")));
}

TEST_F(Watcher, GivingUpLeavesNoRetryToReconnectLater) {
  reachHome();
  // The server is gone for a while: the reconnection fails and the socket schedules its retry.
  standin_->server().refuseConnectionsFor(std::chrono::seconds(20));
  dropConnection();
  drop()->dropUI()->clickYes();
  // Runs just past the re-login's own time limit; the 10 extra frames cover the switch to the
  // login screen.
  pumpFrames(static_cast<int>(Drop::RELOGIN_TIMEOUT_MS / 5) + 10);
  ASSERT_EQ(current(), ModuleName::START);
  EXPECT_FALSE(Drop::watching());
  // The server is back; nothing of the given-up road connects to it.
  standin_.get()->advance(std::chrono::seconds(25));
  ASSERT_FALSE(standin_->server().refusingConnections());
  // 12000 frames, a minute at 5 ms each, give a forgotten retry time to fire.
  pumpFrames(60000 / 5);
  EXPECT_EQ(standin_->server().openConnections(), 0);
  auto* link = core::net::GameNet::myLink();
  // Either there is no link at all or it has nothing scheduled; both mean that the road was given
  // up.
  EXPECT_TRUE(!link || !link->retryPending());
}

// A battle's result screen empties the alert layer and puts its own panel up in the same frame:
// the dialog comes back over it a frame later, still answering.
TEST_F(Watcher, DialogEmptiedByAnotherScreenComesBackOnTopAndStillAnswers) {
  reachHome();
  dropConnection();
  auto& layers = core::Layer3DManager::getInstance();
  // Takes the dialog off without telling Drop, as a foreign screen would, so Drop still counts it
  // as shown.
  layers.removeAlertAllChild();
  auto panel = std::make_shared<platform::Sprite>();
  panel->setName("battleOver");
  layers.addToAlertLayer(panel, false);
  EXPECT_FALSE(dialogUp());
  pumpFrames(1);
  ASSERT_TRUE(dialogUp());
  const auto& alert = layers.alertLayer();
  // The last child is drawn on top, so the dialog must come after the panel that was added in its
  // absence.
  EXPECT_EQ(alert->getChildAt(alert->numChildren() - 1), drop()->dropUI());
  EXPECT_DOUBLE_EQ(layers.alertVeil()->alpha(), 0.5);
  EXPECT_TRUE(alert->visible());
  EXPECT_TRUE(drop()->isShow());

  drop()->dropUI()->clickYes();
  EXPECT_FALSE(dialogUp());
  // A dialog removed by others is back after one frame; two frames are enough to see that an
  // answered one is not.
  pumpFrames(2);
  EXPECT_FALSE(dialogUp());  // its own road emptied the layer: it stays down
  ASSERT_TRUE(pumpUntil([&] { return !drop()->reconnecting(); }));
  EXPECT_EQ(current(), ModuleName::HOME);
  EXPECT_FALSE(dialogUp());
}

TEST_F(Watcher, NoTakesATourVeilOffTheAlertLayer) {
  reachHome();
  auto& layers = core::Layer3DManager::getInstance();
  auto tour = std::make_shared<platform::Sprite>();
  tour->setName("guideTour");
  layers.addToAlertLayer(tour, false);
  dropConnection();
  drop()->dropUI()->clickNo();
  ASSERT_TRUE(waitForModule(ModuleName::START));
  EXPECT_FALSE(layers.alertLayer()->visible());
  // numChildren() includes the veil, which stays on the layer for good, while
  // getAlertLayerChildNums() does not: hence 1 here and 0 below.
  ASSERT_EQ(layers.alertLayer()->numChildren(), 1);
  EXPECT_EQ(layers.alertLayer()->getChildAt(0), layers.alertVeil());
  EXPECT_EQ(layers.getAlertLayerChildNums(), 0);
  pumpFrames(2);
  EXPECT_FALSE(dialogUp());
}

}  // namespace chaintest
