#include "support/start/LoginFixture.h"

#include "com/MessagePush.h"
#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/start/Start.h"
#include "platform/input/TouchProcessor.h"
#include "platform/settings/Settings.h"
#include "support/net/Loopback.h"
#include "support/runtime/WallSafety.h"
#include "support/text/TextFixtures.h"

namespace testsupport {

namespace {
// Distinct colours, so a picture of the screen shows what is where.
const std::vector<std::tuple<std::string, int, int, std::uint32_t>> kTextures = {
    {"bg_start", 640, 960, 0x2E3B4E}, {"passport", 120, 60, 0x3C8D40},   {"inter", 240, 90, 0xC0392B},
    {"server", 160, 60, 0x2980B9},    {"fast", 180, 70, 0x8E44AD},       {"login", 180, 70, 0xD35400},
    {"reg", 180, 70, 0x16A085},       {"panelReg", 120, 60, 0x7F8C8D},   {"panelLogin", 120, 60, 0x95A5A6},
    {"okBtn", 160, 64, 0x27AE60},     {"serverListBg", 520, 640, 0x34495E}, {"serverBoxBg", 400, 60, 0x5D6D7E},
    {"loginBox", 560, 480, 0x4A3728}, {"errorBg", 520, 300, 0x6E2C00},
};
}  // namespace

void LoginFixture::SetUp() {
  VirtualTimeTest::SetUp();
  registerGameFace();
  render = std::make_unique<RenderFixture>();
  standin_ = std::make_unique<standin::support::StandinHarness>(scenario());
  // A fatal assertion leaves SetUp here, so the port below is only read from a running server.
  ASSERT_TRUE(standin_->running());
  auto& s = platform::Settings::instance();
  s.set("game.account_host", "127.0.0.1");
  s.set("game.account_port", static_cast<double>(standin_->httpPort()));
  // GameConfig takes its values from the settings, so this has to follow both set() calls.
  conf::GameConfig::applySettings();
  core::Layer3DManager::getInstance().createViewLayer(render->stage());
  com::MessagePush::reset();
  com::MessagePush::setOsText([] { return std::string("Linux x86_64"); });
  auto& assets = modules::start::Start::assetManager();
  for (const auto& [name, w, h, rgb] : kTextures) assets.addTexture(name, solidTexture(w, h, rgb));
}

void LoginFixture::TearDown() {
  // The screen goes first, while the connection, layers and renderer it was built on still exist.
  if (ui) ui->destroy();
  ui.reset();
  core::net::GameNet::dispose();
  core::MessageManager::removeAll();
  core::ModuleManager::reset();
  core::Layer3DManager::getInstance().removeAlertAllChild();
  modules::start::Start::assetManager().purge();
  data::DataManager::reset();
  com::MessagePush::reset();
  core::Global::passport.clear();
  core::Global::authKey.clear();
  standin_.reset();
  platform::Settings::instance().clear();
  // Applied again after the settings are emptied, so GameConfig does not keep this test's host and
  // port.
  conf::GameConfig::applySettings();
  render.reset();
  VirtualTimeTest::TearDown();
}

std::shared_ptr<modules::start::StartUI> LoginFixture::open() {
  ui = modules::start::StartUI::create(platform::Value());
  core::Layer3DManager::getInstance().sceneLayer->addChild(ui);
  return ui;
}

bool LoginFixture::waitForList() {
  return testnet::pumpUntil([&] { return ui->enterShown() || ui->messagePanel() != nullptr; }, kWallSafetyMs);
}

bool LoginFixture::waitFor(const std::function<bool()>& pred) {
  // A message panel also ends the wait with true, so callers that need pred itself must check it
  // afterwards.
  return testnet::pumpUntil([&] { return pred() || ui->messagePanel() != nullptr; }, kWallSafetyMs);
}

void LoginFixture::tap(const platform::DisplayObjectPtr& obj) {
  ASSERT_TRUE(obj);
  const auto r = obj->getBounds(&render->stage());
  // Bounds are taken in stage coordinates: x 230 with width 180 gives a tap at x 320.
  render->stage().touches().tap(r.x + r.width / 2, r.y + r.height / 2);
  // A button ignores touches for a moment after each press.
  frame(400);
}

void LoginFixture::type(const std::shared_ptr<modules::start::PromptInput>& in, const std::string& text) {
  tap(in->input());
  in->input()->typeText(text);
}

bool LoginFixture::savePng(const std::string& fileName) {
  if (!render->ok()) return false;
  auto s = render->snap();
  return render->stage().savePng(outputPath(fileName));
}

}  // namespace testsupport
