// The whole client on the generated resource pack against the stand-in, driven by taps on the
// stage: login, home, an unlock showcase pushed by the server, the settings screen, the logout
// back to the login screen (with a picture of each) and the next login on another server, which
// shows the HUD again and applies that server's settings.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <set>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/View.h"
#include "core/ResourceManager.h"
#include "core/SoundName.h"
#include "core/net/GameNet.h"
#include "conf/GameConfig.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/drop/Drop.h"
#include "modules/gameSet/GameSet.h"
#include "modules/guide/Guide20Family.h"
#include "modules/home/Home.h"
#include "modules/start/Start.h"
#include "platform/assets/Fetcher.h"
#include "platform/display/Quad.h"
#include "platform/fs/AppDir.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/runtime/WallSafety.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


class LobbyOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("default");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    modules::home::Home::createBottomMenu = false;
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }
  void TearDown() override {
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  {.packState = [this] { OnThePackTest::TearDown(); }});
  }

  // Socket, HTTP and file I/O with frames of virtual time, until pred holds (real time is only a
  // safety net).
  // Socket, HTTP and file I/O while virtualMs of virtual time pass.
  void pumpFor(double virtualMs) {
    const double end = platform::Clock::instance().nowMs() + virtualMs;
    pumpUntil([end] { return platform::Clock::instance().nowMs() >= end; });
  }
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  bool shown(const std::string& name) {
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  platform::Stage& stage() { return *shell_->stage3D(); }
  // Every module of the client's factory table that has built its screen: the screen is a View.
  void checkScreens() {
    for (const auto& [name, factory] : ModuleManager::factories()) {
      auto m = std::dynamic_pointer_cast<core::Module>(ModuleManager::getModule(name, false));
      if (!m || !m->screen()) continue;
      EXPECT_TRUE(std::dynamic_pointer_cast<core::View>(m->screen())) << name << "'s screen is no View";
      withScreens_.insert(name);
    }
  }
  std::set<std::string> withScreens_;
  // A tap at the centre of the object's bounds; the hit test decides who gets it.
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(&stage());
    stage().touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);  // buttons ignore touches for a moment after each press
  }
  // The PNG of a step, after the screen check: `module` current and shown, the frame not flat.
  void picture(const std::string& name, const std::string& module, std::vector<platform::DisplayObjectPtr> uses = {},
               std::vector<std::string> veils = {}) {
    testsupport::ScreenStep step;
    step.module = module;
    step.uses = std::move(uses);
    step.veils = std::move(veils);
    step.png = name;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(step, kScreenFaults))) << name;
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
};

std::shared_ptr<modules::start::StartUI> loginScreen() {
  auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
  return start ? start->ui() : nullptr;
}

}  // namespace

TEST_F(LobbyOnThePack, LoginHomeShowcaseSettingsAndLogoutByTaps) {
  ASSERT_TRUE(pumpUntil([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  picture("lobby_login.png", ModuleName::START, {loginScreen()->passportBtn(), loginScreen()->serverBtn()});
  checkScreens();

  // Passport login with the stand-in's account.
  auto ui = loginScreen();
  tap(ui->passportBtn());
  auto panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
  tap(panel->account()->input());
  panel->account()->input()->typeText("u1001");
  tap(panel->password()->input());
  panel->password()->input()->typeText("abc123");
  // The accepted passport goes straight on to the game socket and the start-up chain.
  tap(panel->loginButton());

  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getCurrentModule());
  ASSERT_TRUE(home && home->view());
  ASSERT_TRUE(modules::bottommenu::BottomMenu::current()) << "the first home showing shows the HUD";
  EXPECT_TRUE(core::Global::assetManager().getTexture("bottomBg"));
  EXPECT_TRUE(modules::home::Home::assetManager().getTexture("bg_main"));
  pumpFor(200);
  {
    testsupport::ScreenStep step;
    step.module = ModuleName::HOME;
    step.shown = {ModuleName::BOTTOMMENU};
    step.textures = {"bg_main", "proBgHome", "mall", "gameSetBtn", "bubble", "bottomBg"};
    // The HUD's buttons, the adventure area and the chat button, and the way to the settings.
    step.controls = {"Home", "Hero", "Equip", "Bag", "fightGroup", "Chat", "gameSetBtn"};
    // The events button's ring stands under the column, so the lottery button below it is whole.
    step.controls.insert(step.controls.end(), {"activeBtn", "lotteryBtn", "mallBtn", "inter_1"});
    step.managers.push_back(&modules::home::Home::assetManager());
    step.png = "lobby_home.png";
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(step, kScreenFaults)));
  }
  checkScreens();
  const std::shared_ptr<core::View> homeView = home->view();

  // The server unlocks the scripture pavilion: the showcase, then its tour at home.
  standin_->server().push("08020", R"({"data":{"new_scene":"3","text":"藏经阁开启","type":0}})");
  auto& showcase = modules::bottommenu::BottomMenu::current()->showcase();
  ASSERT_TRUE(pumpUntil([&] { return showcase.current() != nullptr; })) << "no showcase";
  auto show = showcase.current();
  EXPECT_EQ(show->parent(), core::Layer3DManager::getInstance().alertLayer().get());
  pumpFor(300);
  // The showcase covers the home screen until a tap closes it.
  picture("lobby_showcase.png", ModuleName::HOME, {}, {"GlobalShow"});
  const auto b = show->getBounds(&stage());
  stage().touches().tap(b.x + b.width / 2, b.y + b.height / 2);
  frame(400);
  EXPECT_FALSE(showcase.current());
  EXPECT_FALSE(show->parent());
  // The scripture library's tour stands on the alert layer.
  EXPECT_TRUE(core::Layer3DManager::getInstance().hasAlertName("gudie20"));
  EXPECT_EQ(current(), ModuleName::HOME);
  // Its veil takes every touch but its quad's; the tour's own road is tested with it, this one
  // goes on to the settings.
  if (auto it = modules::guide::Guide20Family::held.find("gudie20"); it != modules::guide::Guide20Family::held.end()) {
    auto tour = it->second;
    tour->dispose();
  }

  // Settings from the home screen's button, then the account tab's logout.
  tap(home->view()->control("gameSetBtn"));
  ASSERT_TRUE(shown("gameSet.GameSet")) << current();
  auto set = std::dynamic_pointer_cast<modules::gameSet::GameSet>(ModuleManager::getCurrentModule());
  ASSERT_TRUE(set && set->view());
  pumpFor(200);
  picture("lobby_settings.png", "gameSet.GameSet",
          {set->view()->rows()[0]->_switchBox, set->view()->nav()->getChildByName("passportBtn")});
  checkScreens();
  // Music off on this server only.
  ASSERT_EQ(set->view()->rows().size(), 3u);
  tap(set->view()->rows()[0]->_switchBox);
  EXPECT_EQ(core::SoundName::MusicVolume, 0);
  tap(set->view()->nav()->getChildByName("passportBtn"));
  ASSERT_EQ(set->view()->rows().size(), 3u);
  auto account = set->view()->rows()[1];
  ASSERT_TRUE(account->_btn);
  tap(account->_btn);

  ASSERT_TRUE(pumpUntil([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  EXPECT_FALSE(modules::home::Home::createBottomMenu);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::BOTTOMMENU, false));
  EXPECT_FALSE(modules::drop::Drop::watching());
  picture("lobby_logout.png", ModuleName::START, {loginScreen()->passportBtn(), loginScreen()->serverBtn()});
  checkScreens();
  for (const char* name : {ModuleName::START, ModuleName::HOME, ModuleName::BOTTOMMENU, "gameSet.GameSet", ModuleName::DROP})
    EXPECT_TRUE(withScreens_.count(name)) << name << " showed no screen on the road";
  // Left behind: the home screen is off the display list and disposed.
  EXPECT_FALSE(homeView->parent());
  EXPECT_TRUE(homeView->isDisposed());

  // The next login, on the second server this time, comes home with the HUD shown again.
  ui = loginScreen();
  tap(ui->serverBtn());
  auto chooser = ui->chooser();
  ASSERT_TRUE(chooser);
  ASSERT_GE(chooser->rows().size(), 2u);
  tap(chooser->rows()[1]->background());
  EXPECT_EQ(conf::GameConfig::SERVER_NAME, "测试二服");
  tap(ui->passportBtn());
  panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->account()->value(), "u1001");
  tap(panel->loginButton());
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  EXPECT_TRUE(modules::home::Home::createBottomMenu);
  EXPECT_TRUE(modules::bottommenu::BottomMenu::current());
  EXPECT_TRUE(modules::drop::Drop::watching());
  EXPECT_EQ(core::Global::serverName, "测试二服");
  // That server's own settings apply: it has none yet, so music is on.
  EXPECT_EQ(core::SoundName::MusicVolume, -1);
}

// The connection drops while a tour's transparent veil is on the alert layer and the player
// answers "否": the login screen comes up with nothing over it and answers taps.
TEST_F(LobbyOnThePack, NoAfterALostConnectionLeavesNoVeilOverTheLoginScreen) {
  ASSERT_TRUE(pumpUntil([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  auto ui = loginScreen();
  tap(ui->passportBtn());
  auto panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
  tap(panel->account()->input());
  panel->account()->input()->typeText("u1001");
  tap(panel->password()->input());
  panel->password()->input()->typeText("abc123");
  tap(panel->loginButton());
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();

  auto& layers = core::Layer3DManager::getInstance();
  auto tour = std::make_shared<platform::Sprite>();
  tour->setName("tourVeil");
  tour->addChild(std::make_shared<platform::Quad>(640, 960, 0x000000));
  tour->setAlpha(0);
  layers.addToAlertLayer(tour, false);
  standin_->server().dropConnections();
  ASSERT_TRUE(pumpUntil([&] { return layers.hasAlertName("dropUI"); }));
  auto drop = modules::drop::Drop::instance();
  ASSERT_TRUE(drop && drop->dropUI());
  drop->dropUI()->clickNo();

  ASSERT_TRUE(pumpUntil([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  EXPECT_FALSE(layers.alertLayer()->visible());
  ASSERT_EQ(layers.alertLayer()->numChildren(), 1);
  EXPECT_EQ(layers.alertLayer()->getChildAt(0), layers.alertVeil());
  EXPECT_FALSE(tour->parent());
  ui = loginScreen();
  tap(ui->serverBtn());
  EXPECT_TRUE(ui->chooser()) << "the server list opens";
}
