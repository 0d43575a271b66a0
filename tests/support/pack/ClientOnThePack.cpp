#include "support/pack/ClientOnThePack.h"

#include <gtest/gtest.h>

#include "conf/GameConfig.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/home/Home.h"
#include "modules/home/HomeUI.h"
#include "modules/start/Start.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "support/home/StubModules.h"
#include "support/pack/EndSession.h"
#include "support/pack/FindShown.h"

using core::ModuleManager;
using core::ModuleName;

namespace testsupport {

void ClientOnThePackTest::SetUp() {
  OnThePackTest::SetUp();
  // A skip in the base SetUp returns only from there, so it is checked again before anything is
  // started.
  if (IsSkipped()) return;
  storage_ = std::make_unique<TempStorage>();
  standin_ = std::make_unique<standin::support::StandinHarness>(scenario_);
  ASSERT_TRUE(standin_->running());
  auto& s = platform::Settings::instance();
  s.set("game.account_host", "127.0.0.1");
  s.set("game.account_port", static_cast<double>(standin_->httpPort()));
  conf::GameConfig::applySettings();
  modules::home::Home::createBottomMenu = false;
  StubModules::reset();
  // Runs after the defaults above and before the shell exists, so a value the hook sets, such as
  // createBottomMenu, replaces the default. Its assertions are checked on return.
  beforeStart();
  if (HasFatalFailure()) return;
  render_ = std::make_unique<RenderFixture>();
  ASSERT_TRUE(render_->ok());
  shell_ = shell::Test99::create();
  shell_->start(&render_->renderer());
  battles_ = std::make_unique<BattleWatch>();
}

// GoogleTest calls this even after a skipped or failed SetUp, so any of the members may still be
// null.
void ClientOnThePackTest::TearDown() {
  // The shell goes before the pack state it uses; the stand-in after the client stopped talking.
  if (battles_) { EXPECT_TRUE(battles_->verify(0)); }
  battles_.reset();
  // The base TearDown runs inside this call as the packState step, so it must not be called again
  // here.
  endClientSession({shell_, standin_, storage_, render_}, {.packState = [this] { OnThePackTest::TearDown(); }});
  StubModules::reset();
}

bool ClientOnThePackTest::reach(const std::function<bool()>& pred) {
  // The limit is 60000 ms on the platform clock: started at 5000, it gives up at 65000. pred is
  // then asked once more to tell success from timeout, so it must be repeatable without side
  // effects.
  const double end = platform::Clock::instance().nowMs() + 60000;
  pumpUntil([&] { return pred() || platform::Clock::instance().nowMs() >= end; });
  return pred();
}

bool ClientOnThePackTest::becomesCurrent(const std::string& name) {
  // A matching non-empty name proves that a current module exists, which makes the dereference
  // valid; do not pass an empty name.
  return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
}

std::string ClientOnThePackTest::current() {
  auto m = ModuleManager::getCurrentModule();
  return m ? m->Name() : "";
}

bool ClientOnThePackTest::shown(const std::string& name) {
  auto m = ModuleManager::getModule(name, false);
  return m && m->isShow();
}

std::shared_ptr<modules::start::StartUI> ClientOnThePackTest::loginScreen() {
  auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
  return start ? start->ui() : nullptr;
}

void ClientOnThePackTest::tapAt(double x, double y) {
  stage().touches().tap(x, y);
  frame(400);
}

platform::DisplayObjectPtr ClientOnThePackTest::control(const std::string& name) {
  // On the home screen the view's own lookup comes first. Elsewhere, or when it finds nothing, the
  // whole stage is searched.
  if (current() == core::ModuleName::HOME)
    if (auto home = std::dynamic_pointer_cast<modules::home::Home>(core::ModuleManager::getModule(core::ModuleName::HOME, false)))
      if (home->view())
        if (auto o = home->view()->control(name)) return o;
  return findShown(stage().shared(), name);
}

void ClientOnThePackTest::tap(const platform::DisplayObjectPtr& o) {
  ASSERT_TRUE(o);
  ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
  // Bounds are taken in stage space, so nested or scaled objects work too: x 100 and width 60 give
  // a tap at 130.
  const auto r = o->getBounds(&stage());
  tapAt(r.x + r.width / 2, r.y + r.height / 2);
}

void ClientOnThePackTest::loginByTaps(const std::string& account, const std::string& password) {
  ASSERT_TRUE(reach([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  auto ui = loginScreen();
  tap(ui->passportBtn());
  auto panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  // The mode is switched only when needed, since a tap on the switch in Login mode would leave it.
  if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
  // Each field is tapped before typing, so the text goes in the way a player would enter it.
  tap(panel->account()->input());
  panel->account()->input()->typeText(account);
  tap(panel->password()->input());
  panel->password()->input()->typeText(password);
  tap(panel->loginButton());
  ASSERT_TRUE(reach([] { return current() == ModuleName::HOME && shown(ModuleName::HOME); })) << current();
  frame(400);
}

}  // namespace testsupport
