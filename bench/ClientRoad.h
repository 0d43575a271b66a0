#pragma once
// The whole client on the generated pack as a player starts it: the stand-in in this process on
// loopback ports in one scenario, fresh storage, the account host pointed at the stand-in, the
// shell started on its renderer, the login screen's passport panel filled in by taps. Steps go
// through the tests' one wait, so a reply is in before virtual time moves.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "BenchSupport.h"
#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "modules/start/Start.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/StartUI.h"
#include "platform/anim/Juggler.h"
#include "platform/assets/Fetcher.h"
#include "platform/fs/AppDir.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/pack/EndSession.h"
#include "support/runtime/ProcessReset.h"
#include "support/runtime/Wait.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace benchsupport {

class ClientRoad {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  // Started at once; ok() is false without the pack, the scenario or a renderer (or a display,
  // for a window).
  ClientRoad(const std::string& scenario, bool window) {
    namespace fs = std::filesystem;
    if (!fs::exists(packDir() / "Data/ResPath.xml")) return;
    if (window && !std::getenv("DISPLAY")) return;
    if (!std::getenv("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", "1", 0);
    testsupport::resetProcessState();
    platform::Clock::instance().useVirtual(0);
    platform::Loop::instance().resync();
    platform::Juggler::main().purge();
    platform::fs::AppDir::setRoot(packDir());
    platform::assets::Fetcher::install(nullptr);
    emptyClientState();
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>(scenario, [](standin::StandinOptions& o) {
      o.fixtures = (sourceRoot() / "tools/standin/fixtures").string();
    });
    if (!standin_->running()) return;
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    testsupport::StubModules::reset();
    render_ = window ? std::make_unique<testsupport::RenderFixture>(testsupport::RenderFixture::InAWindow{})
                     : std::make_unique<testsupport::RenderFixture>();
    if (!render_->ok()) return;
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
    shell_->afterFrame().add(platform::Callback<>::anonymous([this] {
      auto& r = render_->renderer();
      if (r.framesDrawn() == seenFrames_) return;
      seenFrames_ = r.framesDrawn();
      ++tally_.frames;
      tally_.pixels += r.lastDamagedArea();
    }));
    ok_ = true;
  }

  ~ClientRoad() {
    testsupport::endClientSession({shell_, standin_, storage_, render_}, {.packState = [] { emptyClientState(); }});
    testsupport::StubModules::reset();
    platform::Clock::instance().useVirtual(0);
  }
  ClientRoad(const ClientRoad&) = delete;
  ClientRoad& operator=(const ClientRoad&) = delete;

  bool ok() const { return ok_; }
  // Frames the shell drew and the output pixels they filled, since the last reset.
  struct Tally {
    long frames = 0;
    double pixels = 0;
  };
  Tally takeTally() { return std::exchange(tally_, {}); }
  platform::Renderer& renderer() { return render_->renderer(); }
  platform::Stage& stage() { return *shell_->stage3D(); }
  standin::StandinServer& server() { return standin_->server(); }

  // Frames until pred holds, at most a minute of virtual time. pred may act (a push): it is not
  // asked again once it held.
  static bool reach(const std::function<bool()>& pred) {
    const double end = platform::Clock::instance().nowMs() + 60000;
    bool held = false;
    testsupport::waitUntil([&] { return (held = pred()) || platform::Clock::instance().nowMs() >= end; });
    return held;
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) platform::Loop::instance().step(kFrameMs);
  }
  static std::string current() {
    auto m = core::ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  static bool shown(const std::string& name) {
    auto m = core::ModuleManager::getModule(name, false);
    return m && m->isShow();
  }
  static bool becomesCurrent(const std::string& name) {
    return reach([&] { return current() == name && shown(name); });
  }

  // Frames for that much virtual time.
  static void pumpFor(double ms) {
    reach(
        [t = platform::Clock::instance().nowMs() + ms] { return platform::Clock::instance().nowMs() >= t; });
  }
  // Buttons ignore touches for a moment after each press.
  void tapAt(double x, double y) {
    stage().touches().tap(x, y);
    pumpFor(400);
  }
  bool tap(const platform::DisplayObjectPtr& o) {
    if (!o || !o->stage()) return false;
    const auto r = o->getBounds(&stage());
    tapAt(r.x + r.width / 2, r.y + r.height / 2);
    return true;
  }

  // The first visible object of that name on the stage, depth first.
  platform::DisplayObjectPtr named(const std::string& name) { return named(stage().shared(), name); }
  static platform::DisplayObjectPtr named(const platform::DisplayObjectPtr& o, const std::string& name) {
    if (!o || !o->visible()) return nullptr;
    if (o->name() == name) return o;
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
    for (int i = 0; c && i < c->numChildren(); ++i)
      if (auto f = named(c->getChildAt(i), name)) return f;
    return nullptr;
  }

  // The passport panel in login mode, the account typed, until home is current and shown.
  bool login(const std::string& account = "u1001", const std::string& password = "abc123") {
    if (!reach([] { return loginScreen() && loginScreen()->enterShown(); })) return false;
    auto ui = loginScreen();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    if (!panel) return false;
    if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
    tap(panel->account()->input());
    panel->account()->input()->typeText(account);
    tap(panel->password()->input());
    panel->password()->input()->typeText(password);
    tap(panel->loginButton());
    if (!reach([] { return current() == core::ModuleName::HOME && shown(core::ModuleName::HOME); }))
      return false;
    pumpFor(400);
    return true;
  }

 private:
  static std::shared_ptr<modules::start::StartUI> loginScreen() {
    auto start = std::dynamic_pointer_cast<modules::start::Start>(
        core::ModuleManager::getModule(core::ModuleName::START, false));
    return start ? start->ui() : nullptr;
  }
  static void emptyClientState() {
    core::ModuleManager::reset();
    core::MessageManager::removeAll();
    core::ResourceManager::reset();
    core::Global::MODULE_RES_LIST.clear();
    core::Global::assetManager().purge();
    core::Layer3DManager::getInstance().removeAlertAllChild();
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  bool ok_ = false;
  std::uint64_t seenFrames_ = 0;
  Tally tally_;
};

}  // namespace benchsupport
