// The home module: the HUD shown once per login, the chat folded on later showings, lessons
// started while their slots are due, and the wait for the shared compressed textures.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "data/DataManager.h"
#include "modules/common/kit1/Kit1Fixture.h"
#include "modules/guide/GuideLessons.h"
#include "modules/home/FeatureHooks.h"
#include "modules/home/Home.h"
#include "support/home/StubModules.h"

using modules::guide::GuideLessons;
using modules::home::FeatureHooks;
using modules::home::Home;
using platform::Value;

namespace {

class CountingHud : public core::Module {
 public:
  CountingHud() : core::Module("bottommenu.BottomMenu") {}
  void show() override {
    ++shows;
    core::Module::show();
  }
  int shows = 0;
};

class HomeModuleTest : public kit1::Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    core::ModuleManager::reset();
    testsupport::StubModules::reset();
    testsupport::StubModules::registerNames({"top.Top"});
    GuideLessons::reset();
    FeatureHooks::reset();
    FeatureHooks::displayChatBox = [this] { ++folds; };
    Home::createBottomMenu = false;
    data::DataManager::setData("role_data", Value::object({{"ui_scene", ""}, {"sum_pay", 1}}));
    core::ModuleManager::registerModuleFactory("home.Home", [] { return core::Module::create<Home>(); });
    hud = core::Module::create<CountingHud>();
  }
  void TearDown() override {
    FeatureHooks::reset();
    core::ModuleManager::reset();
    Kit1Test::TearDown();
  }
  std::shared_ptr<CountingHud> hud;
  int folds = 0;
};

}  // namespace

TEST_F(HomeModuleTest, HudOnceThenChatFoldedAndLessonsWhileDue) {
  core::Global::setGuide("1,0,0,0,0,0,0,1");
  core::ModuleManager::switchModule("home.Home");
  EXPECT_EQ(hud->shows, 1);
  EXPECT_EQ(folds, 0);
  EXPECT_EQ(GuideLessons::log, (std::vector<std::string>{"Guide01.stepOne", "Guide07.stepOne"}));
  auto home = std::dynamic_pointer_cast<Home>(core::ModuleManager::getCurrentModule());
  ASSERT_TRUE(home && home->view());
  EXPECT_EQ(home->view()->parent(), layers.sceneLayer.get());
  core::ModuleManager::switchModule("top.Top");
  core::Global::setGuide("0,0,0,0,0,0,0,0");
  GuideLessons::reset();
  core::ModuleManager::switchModule("home.Home");
  EXPECT_EQ(hud->shows, 1);
  EXPECT_EQ(folds, 1);
  EXPECT_TRUE(GuideLessons::log.empty());
  // After a logout the next showing shows the HUD again.
  Home::createBottomMenu = false;
  core::ModuleManager::switchModule("top.Top");
  core::ModuleManager::switchModule("home.Home");
  EXPECT_EQ(hud->shows, 2);
}
