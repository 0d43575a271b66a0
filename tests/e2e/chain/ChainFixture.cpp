#include "ChainFixture.h"

#include <chrono>
#include <poll.h>

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"
#include "modules/drop/Drop.h"
#include "modules/fight/Fight.h"
#include "modules/home/Home.h"
#include "modules/loadingbar/LoadingBar.h"
#include "modules/start/logic/LoginLogic.h"
#include "support/pack/EndSession.h"
#include "support/standin/HttpGet.h"
#include "support/text/TextFixtures.h"
#include "support/runtime/Wait.h"

namespace chaintest {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

void ChainTest::SetUp() {
  testsupport::VirtualTimeTest::SetUp();
  storage_ = std::make_unique<testsupport::TempStorage>();
  standin_ = std::make_unique<standin::support::StandinHarness>(scenario());
  ASSERT_TRUE(standin_->running());
  auto list = platform::json::parse(standin::support::httpGet(standin_->url("/serverList.php")).body);
  ASSERT_TRUE(list.ok);
  server_ = list.value[0];
  conf::GameConfig::HOST = server_["ip"].toText();
  conf::GameConfig::PORT = server_["port"].toInt();
  // The same pair that login() uses by default.
  core::Global::passport = "u1001";
  core::Global::authKey = "K1";
  core::Global::nowMusic.clear();
  modules::home::Home::createBottomMenu = false;
  render_ = std::make_unique<testsupport::RenderFixture>();
  ASSERT_TRUE(render_->ok());
  core::Layer3DManager::getInstance().createViewLayer(render_->stage());
  ModuleManager::reset();
  // The real loading bar: the roads here show it and set its text (in the game face).
  testsupport::registerGameFace();
  core::Global::assetManager().addTexture("loading", testsupport::solidTexture(64, 64, 0xF0C040));
  // The texture is looked up when the factory runs, not here, so "loading" must stay registered
  // for as long as a loading bar may be created.
  ModuleManager::registerModuleFactory(ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  modules::start::logic::registerChainModules();
  modules::fight::Fight::registerFactory();
  ModuleManager::registerModuleFactory(ModuleName::START, [] { return core::Module::create<FakeStart>(); });
  ModuleManager::enterModule(ModuleName::DROP);
  ModuleManager::switchModule(ModuleName::START);
  // A null result means the START module is not a FakeStart; the assertion then ends SetUp before
  // a test can use it.
  start_ = std::dynamic_pointer_cast<FakeStart>(ModuleManager::getModule(ModuleName::START, false));
  ASSERT_TRUE(start_);
}

void ChainTest::TearDown() {
  // The chain's roads fight, so the battle's own state goes with the session; there is no shell.
  auto steps = testsupport::battleSessionSteps([this] {
    ModuleManager::reset();
    core::Global::assetManager().removeTexture("loading");
    // The fixture shares ownership of the login screen, so the module can outlive the manager's
    // reset until this pointer is dropped.
    start_.reset();
  });
  steps.beforeSocket = [this] {
    // Still registered if the login reply never came; on02001 removes it otherwise.
    core::MessageManager::removeListener("02001", core::MsgFunc(this, &ChainTest::on02001));
    modules::start::logic::LoginLogic::getInstance().cancel();
    // start_ is null when SetUp stopped early, since TearDown runs even then.
    if (start_) start_->chain.reset();
  };
  steps.beforeRender = [] { core::Layer3DManager::getInstance().removeAlertAllChild(); };
  testsupport::endClientSession({.standin = standin_, .storage = storage_, .render = render_}, steps);
  core::MessageManager::removeAll();
  testsupport::VirtualTimeTest::TearDown();
}

bool ChainTest::pumpUntil(const std::function<bool()>& pred, int realMs) {
  // realMs can only lengthen the wait: a value below kWallSafetyMs is raised to it.
  return testsupport::waitUntil(pred, {.frameMs = 5, .safetyMs = std::max(realMs, testsupport::kWallSafetyMs)});
}

// Runs a fixed number of frames with no condition, for letting things settle or showing that
// nothing happens; pumpFrames(3) steps the loop by 5 three times, 15 in all.
void ChainTest::pumpFrames(int n) {
  for (int i = 0; i < n; ++i) {
    platform::PollRegistry::instance().pollAll();
    platform::Loop::instance().step(5);
  }
}

void ChainTest::on02001(const platform::Args& a) {
  // Removed before the chain runs, so each login() hands over one reply and a repeated "02001"
  // does not restart the chain.
  core::MessageManager::removeListener("02001", core::MsgFunc(this, &ChainTest::on02001));
  start_->chain->onLogin(a.empty() ? Value() : a[0]);
}

void ChainTest::login(const std::string& passport, const std::string& key) {
  // The current login screen (a fresh one after the watcher's roads).
  start_ = std::dynamic_pointer_cast<FakeStart>(ModuleManager::getModule(ModuleName::START));
  modules::start::logic::StartChain::Screen screen;
  screen.view = start_->view.get();
  screen.barBg = testsupport::solidTexture(560, 40, 0x3B2A1A);
  screen.barVal = testsupport::solidTexture(16, 24, 0xE0A030);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(start_->view);
  screen.refused = [this](const std::string& why) { refusals_.push_back(why); };
  screen.showRetry = [this](const std::string& text, std::function<void()> retry) {
    retries_.push_back(text);
    // Kept rather than called, so the test decides when the retry happens.
    retry_ = std::move(retry);
  };
  start_->chain = std::make_unique<modules::start::logic::StartChain>(screen, server_, passport);
  auto& sock = core::net::GameNet::getinstance();
  // Shared with the callback by value, so the flag stays valid even if the callback outlives this
  // call.
  auto sent = std::make_shared<bool>(false);
  auto cb = platform::Callback<>::anonymous([passport, key, sent] {
    *sent = true;
    modules::start::logic::StartChain::sendLoginFrame(passport, key);
  });
  sock.onConnect.add(cb);
  core::MessageManager::addListener("02001", core::MsgFunc(this, &ChainTest::on02001));
  // An open socket will not announce a new connection, so the frame is sent at once instead of
  // from the callback.
  if (sock.status())
    modules::start::logic::StartChain::sendLoginFrame(passport, key), *sent = true;
  else
    sock.connect(conf::GameConfig::HOST, conf::GameConfig::PORT);
  // Waits for the frame to be sent, not for its reply; the caller must keep pumping for the chain
  // to advance.
  ASSERT_TRUE(pumpUntil([&] { return *sent; }));
  // Otherwise a later reconnect would send this login frame again.
  sock.onConnect.remove(cb);
}

bool ChainTest::waitForModule(const std::string& name) {
  return pumpUntil([&] { return current() == name; });
}

std::string ChainTest::current() const {
  auto m = ModuleManager::getCurrentModule();
  // No current module gives an empty name, so waitForModule simply keeps waiting.
  return m ? m->Name() : std::string();
}

int ChainTest::requestsOf(const std::string& id) const {
  return static_cast<int>(standin_->server().log().requests(id).size());
}

int ChainTest::archiveFetches() const {
  int n = 0;
  for (const auto& e : standin_->server().log().snapshot())
    if (e.kind == standin::LogEntry::Kind::Http && e.id == "archive") ++n;
  return n;
}

// Lists requests in log order, leaving out other entries: code 1001 gives "1001", while any other
// code with mod 4 and act 32 gives "4,32".
std::vector<std::string> ChainTest::chainOrder() const {
  std::vector<std::string> out;
  for (const auto& e : standin_->server().log().snapshot())
    if (e.kind == standin::LogEntry::Kind::Request)
      out.push_back(e.code == 1001 ? std::string("1001") : std::to_string(e.mod) + "," + std::to_string(e.act));
  return out;
}

}  // namespace chaintest
