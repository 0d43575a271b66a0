// The trial tower on the generated pack against the stand-in (scenario "tower"), by taps on the
// virtual clock: login and home, the activity button to the ready screen, the join to the map,
// the pill counter to the inspire page and its back button to a new map.
#include <gtest/gtest.h>

#include <functional>

#include "conf/GameConfig.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/activity/shilianta/view/StartUI.h"
#include "modules/fight/Fight.h"
#include "modules/guide/GuideLessons.h"
#include "modules/start/Start.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/StartUI.h"
#include "platform/input/TouchProcessor.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
namespace slt = modules::activity::shilianta;

class TowerOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("tower");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    modules::guide::GuideLessons::reset();
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }
  void TearDown() override {
    core::net::GameNet::dispose();
    shell_.reset();
    modules::fight::Fight::assetManager().purge();
    slt::ShiLianTa::assetManager().purge();
    OnThePackTest::TearDown();
    data::DataManager::reset();
    core::Global::passport.clear();
    core::Global::authKey.clear();
    standin_.reset();
    storage_.reset();
    platform::Settings::instance().clear();
    conf::GameConfig::applySettings();
    render_.reset();
  }
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  bool shown(const std::string& name) {
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  static std::shared_ptr<slt::ShiLianTa> tower() {
    return std::dynamic_pointer_cast<slt::ShiLianTa>(ModuleManager::getModule(ModuleName::SHILIANTA, false));
  }
  static platform::DisplayObjectPtr byName(const platform::DisplayObjectPtr& o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name && o->visible()) return o;
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
    for (int i = 0; c && i < c->numChildren(); ++i)
      if (auto f = byName(c->getChildAt(i), name)) return f;
    return nullptr;
  }
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(shell_->stage3D().get());
    shell_->stage3D()->touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);  // buttons ignore touches for a moment after each press
  }
  void step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts) {
    testsupport::ScreenStep s;
    s.module = ModuleName::SHILIANTA;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&slt::ShiLianTa::assetManager(), &modules::fight::Fight::assetManager(),
                  &core::Global::assetManager()};
    s.png = png;
    testsupport::screenStep(render_->renderer(), *shell_->stage3D(), s);
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
};

TEST_F(TowerOnThePack, FromHomeToTheMapAndTheInspirePage) {
  auto loginScreen = [] {
    auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
    return start ? start->ui() : nullptr;
  };
  ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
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

  tap(byName(shell_->stage3D(), "wulinBtn"));
  ASSERT_TRUE(shown(ModuleName::SHILIANTA)) << current();
  ASSERT_TRUE(pumpUntil([&] { return tower()->view() && tower()->view()->ready(); }));
  step("tower_ready.png", {"readyBg", "shilianta", "Ac_menuSelect"}, {"上次排名:未上榜"});

  tap(tower()->view()->ready()->enterBtn);
  ASSERT_TRUE(pumpUntil([&] { return tower()->view()->map() != nullptr; }));
  step("tower_map.png", {"mapBg", "SLT_S8"}, {"复活次数 "});

  tap(tower()->view()->map()->danyao);
  ASSERT_TRUE(pumpUntil([&] { return tower()->view()->start() != nullptr; }));
  step("tower_start.png", {"startBg", "fightoverBg", "SLT_refresh"}, {"剩余鼓舞次数"});

  tap(tower()->view()->start()->backBtn);
  ASSERT_TRUE(pumpUntil([&] { return tower()->view()->map() != nullptr; }));
  EXPECT_FALSE(tower()->view()->start());
}

}  // namespace
