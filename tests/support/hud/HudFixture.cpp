#include "support/hud/HudFixture.h"


#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/GameText.h"
#include "modules/common/PublicTimes.h"
#include "modules/guide/GuideSteps.h"
#include "support/guide/LiveSteps.h"
#include "platform/display/TouchEvent.h"
#include "platform/fs/AppDir.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/text/Fonts.h"
#include "platform/value/Json.h"
#include "support/assets/TempAppDir.h"
#include "support/data/BusRecorder.h"
#include "support/data/ScenarioStore.h"
#include "support/display/RenderFixture.h"
#include "support/net/Loopback.h"
#include "support/runtime/WallSafety.h"
#include "support/text/TextFixtures.h"

namespace testsupport {

namespace {

// The HUD's bitmap faces, read from files of its own; the files are written once, the faces are
// registered again after the reset before each test forgot them.
void prepareFonts() {
  // The game face is registered on each call, before the early return. The "outline" face stands
  // for both bitmap faces in the check that follows.
  registerGameFace();
  if (platform::text::Fonts::instance().has("outline")) return;
  // Static, so the directory and its font files serve later tests in the same process.
  static TempAppDir dir("hud_app");
  static const bool written = [] {
    writeBitmapFontFiles(dir, "outline");
    writeBitmapFontFiles(dir, "vip");
    return true;
  }();
  (void)written;
  // The root has to point at the font directory before the GameText below is built, because the
  // faces are read from there.
  platform::fs::AppDir::setRoot(dir.path());
  modules::common::GameText::reset();
  modules::common::GameText first(10, 10, "");
}

// Each row becomes a solid texture of w by h filled with rgb.
struct Tex {
  const char* name;
  int w, h;
  std::uint32_t rgb;
};

// Placeholder pictures of every name the HUD and its dialogs draw.
const Tex kTextures[] = {
    {"msgBg", 640, 40, 0x2A2A2A},      {"bottomBg", 320, 110, 0x4A3420},   {"bottomHome", 100, 90, 0x8A6A3A},
    {"bottomRole", 100, 90, 0x7A6A4A}, {"bottomEquip", 100, 90, 0x6A5A5A}, {"bottomBag", 100, 90, 0x5A6A4A},
    {"bg1", 120, 110, 0xA03020},       {"bg2", 140, 120, 0x301010},        {"bg3", 130, 90, 0x20A040},
    {"bg4", 130, 90, 0x2040A0},        {"fightText", 80, 30, 0xE0C060},    {"midLine", 120, 4, 0xC0A040},
    {"chatBtn1", 50, 36, 0x3A6A9A},    {"chatBtn2", 50, 36, 0x2A4A6A},     {"sendBtn", 80, 36, 0x6A9A3A},
    {"numBg", 30, 30, 0xD02020},       {"chatBoxBg", 620, 300, 0x1A1A3A},  {"chatClose", 40, 40, 0x8A2A2A},
    {"world0", 90, 44, 0x3A3A5A},      {"world1", 90, 44, 0x6A6AAA},       {"guild0", 90, 44, 0x3A5A3A},
    {"guild1", 90, 44, 0x6AAA6A},      {"private0", 90, 44, 0x5A3A3A},     {"private1", 90, 44, 0xAA6A6A},
    {"world", 50, 30, 0x5A5AAA},       {"guild", 50, 30, 0x5AAA5A},        {"private", 50, 30, 0xAA5A5A},
    {"to", 420, 34, 0x303030},         {"dealBoxBg", 240, 300, 0x3A2A1A},  {"showBtn", 180, 50, 0x6A4A2A},
    {"privateChatBtn", 180, 50, 0x6A4A3A}, {"addFriendBtn", 180, 50, 0x6A4A4A}, {"closeDealBtn", 180, 50, 0x6A4A5A},
    {"xiaoquanquan", 24, 24, 0xE02020}, {"globalBtn1", 180, 60, 0x8A5A2B}, {"pubicMsgBg", 400, 60, 0x202020},
    {"head2", 90, 90, 0x9A7A5A},
};

}  // namespace

void HudTest::SetUp() {
  VirtualTimeTest::SetUp();
  core::Global::STAGE = &platform::NativeStage::instance();
  prepareFonts();
  auto& am = core::Global::assetManager();
  // Names already in the shared store are left alone, so repeated setups do not add them twice.
  for (const auto& t : kTextures)
    if (!am.getTexture(t.name)) am.addTexture(t.name, solidTexture(t.w, t.h, t.rgb));
  stage = createStage();
  root = std::make_shared<core::Main3D>();
  stage->addChild(root);
  platform::Loop::instance().pass();
  modules::bottommenu::BottomMenu::registerFactory();
  ASSERT_TRUE(fillStoreFromScenario(scenario()));
  if (withServer()) {
    server = std::make_unique<standin::support::StandinHarness>(
        scenario(), [this](standin::StandinOptions& o) { tweakStandin(o); });
    ASSERT_TRUE(server->running());
    // Host and port are written before the socket singleton is fetched, since no separate connect
    // call follows. The port is read from the harness, which therefore has to be running first.
    conf::GameConfig::HOST = "127.0.0.1";
    conf::GameConfig::PORT = server->gamePort();
    auto& sock = core::net::GameNet::getinstance();
    // Setup ends with the connection up, so a test can send at once.
    ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));
  }
}

void HudTest::TearDown() {
  if (menu) menu->destroy();
  menu.reset();
  // The client socket is closed while the server still exists, and the short pump gives the close
  // time to go through before the server is destroyed.
  core::net::GameNet::dispose();
  if (server) testnet::pumpFor(20);
  server.reset();
  layers.removeAlertAllChild();
  if (layers.NavLayer) layers.NavLayer->removeChildren(0, -1, false);
  stage->removeChildren(0, -1, true);
  // These frames run after the stage is emptied but before modules and data are reset, so work
  // still queued for a frame finds them in place.
  frames(3);
  core::ModuleManager::reset();
  data::DataManager::reset();
  testsupport::resetLiveSteps();
  // Static state that would otherwise carry its values into the next test.
  modules::common::PublicTimes::TIMES = platform::Value();
  VirtualTimeTest::TearDown();
}

void HudTest::showHud() {
  core::ModuleManager::enterModule(core::ModuleName::BOTTOMMENU);
  // The cast gives null when the module is missing or of another type, and the assertion catches
  // both. A failed assertion leaves this function alone, so the calling test goes on unless it
  // checks for the failure.
  menu = std::dynamic_pointer_cast<modules::bottommenu::BottomMenu>(
      core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU, false));
  ASSERT_TRUE(menu);
  ASSERT_FALSE(menu->_bottomUI) << "entering only creates the module";
  menu->show();
  // No frame runs between show and this check, so show has to build the UI at once.
  ASSERT_TRUE(menu->_bottomUI);
  frame();
}

// The frame after the tap lets its effects run before the caller looks at the result.
void HudTest::tap(double x, double y) {
  stage->touches().tap(x, y);
  frame();
}

// Bounds are taken in stage space, so nesting does not matter: an object at (100, 40) of 80 by 20
// is tapped at (140, 50). Whatever lies on top at that point gets the touch.
void HudTest::tapOn(const platform::DisplayObjectPtr& o) {
  const auto b = o->getBounds(stage.get());
  tap(b.x + b.width / 2, b.y + b.height / 2);
}

void HudTest::seconds(int n) {
  // Separate frames are used instead of one long one: seconds(3) runs three frames of 1000 ms.
  for (int i = 0; i < n; ++i) frame(1000);
}

bool HudTest::pumpUntil(const std::function<bool()>& pred) { return testnet::pumpUntil(pred, kWallSafetyMs); }

void HudTest::push(const std::string& id, const platform::Value& body) {
  // The recorder has to exist before the push, or a frame dispatched during the first wait would
  // be missed.
  BusRecorder rec({id});
  // The stand-in may not have taken the connection in yet right after the connect.
  const std::string text = platform::json::stringify(body);
  // Retries while the push reaches no connection and stops at the first success, so the frame is
  // not sent again. The second wait then ends when the recorder has seen the id.
  ASSERT_TRUE(pumpUntil([&] { return (*server)->push(id, text) > 0; })) << "no connection at the stand-in";
  ASSERT_TRUE(pumpUntil([&] { return rec.count(id) > 0; })) << id;
}

int HudTest::requestsOf(const std::string& replyId) {
  return static_cast<int>((*server)->log().requests(replyId).size());
}

platform::Value HudTest::fixtureRole() const { return scenarioReply(scenario(), "02006").get("data"); }

}  // namespace testsupport
