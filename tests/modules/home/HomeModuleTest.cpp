// The home module against the real HUD: the HUD shown once per login, its chat folded on later
// showings, lessons started while their slots are due, and the first-recharge popup's road to the
// recharge screen, which destroys the home screen from inside the popup's own event.
#include <gtest/gtest.h>

#include "HomeScreenFixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/guide/TourProbe.h"
#include "modules/home/Home.h"
#include "platform/texture/AtfContainer.h"
#include "support/assets/TempAppDir.h"
#include "support/home/StubModules.h"

using modules::bottommenu::BottomMenu;
using modules::home::Home;
using platform::Value;

namespace {

class HomeModuleTest : public hometest::HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    testsupport::endTours();
    Home::createBottomMenu = false;
    data::DataManager::setData("role_data", hometest::role("", "", Value(1)));
    core::ModuleManager::registerModuleFactory("home.Home", [] { return core::Module::create<Home>(); });
    // As the login chain does: the HUD module exists, its view does not yet.
    core::ModuleManager::enterModule(core::ModuleName::BOTTOMMENU);
  }
  void TearDown() override {
    testsupport::endTours();
    Home::createBottomMenu = false;
    HomeScreenTest::TearDown();
  }
  std::shared_ptr<Home> home() const {
    return std::dynamic_pointer_cast<Home>(core::ModuleManager::getCurrentModule());
  }
};

}  // namespace

TEST_F(HomeModuleTest, HudOnceThenChatFoldedAndLessonsWhileDue) {
  ASSERT_FALSE(BottomMenu::current());
  core::Global::setGuide("1,0,0,0,0,0,0,1");
  core::ModuleManager::switchModule("home.Home");
  auto hud = BottomMenu::current();
  ASSERT_TRUE(hud) << "the first showing shows the HUD";
  EXPECT_EQ(hud->parent(), layers.NavLayer.get());
  EXPECT_TRUE(Home::createBottomMenu);
  EXPECT_EQ(testsupport::liveTours(), std::vector<std::string>{"gudie07"});
  EXPECT_TRUE(layers.hasAlertName("gudie07"));
  ASSERT_TRUE(home() && home()->view());
  ASSERT_TRUE(home()->guide01());
  EXPECT_EQ(home()->guide01()->parent(), layers.windowLayer.get());
  EXPECT_EQ(home()->guide01()->state(), "one");
  auto dialogue = home()->guide01();
  EXPECT_EQ(home()->view()->parent(), layers.sceneLayer.get());

  // The player opens the chat elsewhere; coming home folds it, and the HUD is not rebuilt.
  core::ModuleManager::switchModule("top.Top");
  EXPECT_TRUE(dialogue->ended()) << "the home's destruction ends it";
  EXPECT_FALSE(dialogue->parent());
  hud->showChatBox();
  ASSERT_EQ(hud->_chatArea->style, 1);
  core::Global::setGuide("0,0,0,0,0,0,0,0");
  testsupport::endTours();
  core::ModuleManager::switchModule("home.Home");
  EXPECT_EQ(BottomMenu::current(), hud);
  EXPECT_EQ(hud->_chatArea->style, 0);
  EXPECT_TRUE(testsupport::liveTours().empty());
  EXPECT_FALSE(home()->guide01());

  // After a logout (HUD destroyed, flag cleared) the next login's first showing shows it again.
  core::ModuleManager::switchModule("top.Top");
  core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU, false)->destroy();
  Home::createBottomMenu = false;
  core::ModuleManager::enterModule(core::ModuleName::BOTTOMMENU);
  ASSERT_FALSE(BottomMenu::current());
  core::ModuleManager::switchModule("home.Home");
  ASSERT_TRUE(BottomMenu::current());
  EXPECT_NE(BottomMenu::current(), hud);
}

// The home screen reads slots 0 and 7 by the tutorial's one rule: done only when the text is "0"
// (a slot not sent counts as "0").
TEST_F(HomeModuleTest, TheDialogueAndTheArenaTourStartUnlessTheirSlotIsTheText0) {
  struct Case {
    const char* guide;
    bool dialogue, tour;
  };
  for (const Case& c : {Case{"0,0,0,0,0,0,0,0", false, false}, Case{",0,0,0,0,0,0,", true, true},
                        Case{"0", false, false}, Case{"1,0,0,0,0,0,0,0", true, false}}) {
    SCOPED_TRACE(c.guide);
    testsupport::endTours();
    core::Global::setGuide(c.guide);
    core::ModuleManager::switchModule("home.Home");
    ASSERT_TRUE(home());
    EXPECT_EQ(home()->guide01() != nullptr, c.dialogue);
    EXPECT_EQ(testsupport::liveTours() == std::vector<std::string>{"gudie07"}, c.tour);
    core::ModuleManager::switchModule("top.Top");
  }
}

TEST_F(HomeModuleTest, RechargeFromThePopupReplacesTheHomeScreenAndLeavesTheHudUnlocked) {
  data::DataManager::setData("role_data", hometest::role("", "", Value(0)));
  core::ModuleManager::switchModule("home.Home");
  ASSERT_TRUE(home());
  ui = home()->view();
  auto hud = BottomMenu::current();
  tapControl("fristPayBtn");
  ASSERT_TRUE(hud->locked());
  for (const char* p : FRIST_PAY_PICTURES) ASSERT_TRUE(answerFristPay(p)) << p;
  tapFristPayButton("rechargeBtn");
  auto current = core::ModuleManager::getCurrentModule();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->Name(), "recharge.Recharge");
  EXPECT_EQ(ui->parent(), nullptr) << "the home screen is gone";
  EXPECT_EQ(ui->numChildren(), 0);
  EXPECT_FALSE(hud->locked());
  frames(3);
  ui.reset();
}

// While the shared store still uploads awaited compressed textures, home shows only once "82000"
// announces them; with nothing awaited it shows at once.
TEST_F(HomeModuleTest, WaitsForTheSharedCompressedTexturesBeforeShowing) {
  auto& shared = core::Global::assetManager();
  shared.waitMsgEvent = "82000";
  shared.enqueueWithNameByATF("./atf_a/common/late.atf", std::nullopt, true, true);
  shared.loadQueue([](double) {});
  ASSERT_TRUE(shared.hasWaitRes());
  core::ModuleManager::switchModule("home.Home");
  frames(3);
  auto mod = std::dynamic_pointer_cast<Home>(core::ModuleManager::getModule("home.Home", false));
  ASSERT_TRUE(mod);
  EXPECT_FALSE(mod->isShow());
  EXPECT_FALSE(BottomMenu::current());
  ASSERT_TRUE(fetcher->succeed("./atf_a/common/late.atf",
                               platform::atf::wrap(testsupport::makePng(4, 4, 0xff0000ff))));
  frames(2);
  EXPECT_FALSE(shared.hasWaitRes());
  EXPECT_TRUE(mod->isShow());
  EXPECT_EQ(core::ModuleManager::getCurrentModule(), mod);
  EXPECT_TRUE(BottomMenu::current());
  // A later home while nothing is awaited shows at once.
  core::ModuleManager::switchModule("top.Top");
  core::ModuleManager::switchModule("home.Home");
  ASSERT_TRUE(home());
  EXPECT_TRUE(home()->isShow());
}
