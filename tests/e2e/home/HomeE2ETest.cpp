// Login to home against the stand-in, the showcase of an "08020" push, the settings screen and
// the logout back to the login screen, with a picture of each.
#include <gtest/gtest.h>

#include "../chain/ChainFixture.h"
#include "core/Layer3DManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/drop/Drop.h"
#include "modules/gameSet/GameSet.h"
#include "modules/gameSet/LogoutRoad.h"
#include "modules/home/Home.h"
#include "modules/home/LobbyModules.h"
#include "modules/home/ShowcaseRouter.h"
#include "core/CustomAssetManager.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// Adds to the chain fixture what the real home screen needs: the lobby modules, a font and
// artwork. All of it is in place before login() is called, because home is built at the end of
// that road.
class HomeE2ETest : public chaintest::ChainTest {
 protected:
  void SetUp() override {
    ChainTest::SetUp();
    modules::home::registerLobbyModules();
    testsupport::registerGameFace();
    // Placeholder artwork of the shared store.
    auto& am = core::Global::assetManager();
    const std::pair<const char*, std::uint32_t> names[] = {
        {"ui1", 0xA04040}, {"ui2", 0x40A040}, {"ui3", 0x4040A0}, {"ui5", 0xA040A0}, {"ui6", 0x40A0A0},
        {"proBgHome", 0x704020}, {"expBar", 0x20C020}, {"activeBtn", 0xE0A020}, {"lotteryBtn", 0xE02020},
        {"fristPayBtn", 0xE020E0}, {"prizeBtn", 0xC0C0FF}, {"heraldBg", 0x202020}, {"gameSetBtn", 0x909090},
        {"ybBtn", 0xF0F000}, {"mall", 0x00A0F0}, {"navBtn0", 0x4A4A6A}, {"globalBtn2", 0x8A5A2B},
        {"closeBtn", 0x7A2020}, {"bubble", 0xFFFFFF}};
    for (const auto& [n, c] : names)
      if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(80, 60, c));
  }
  void TearDown() override { ChainTest::TearDown(); }
  // Null while there is no HUD. The pointer leads into the current HUD and is good only as long as
  // that lives, so it is asked for anew on each poll.
  static modules::home::ShowcaseRouter* showcase() {
    auto hud = modules::bottommenu::BottomMenu::current();
    return hud ? &hud->showcase() : nullptr;
  }
  // Without a working renderer this does nothing, so the rest of the test still runs where no
  // picture can be made.
  void picture(const std::string& name) {
    if (!render_ || !render_->ok()) return;
    render_->renderer().renderFrame(render_->stage());
    EXPECT_TRUE(render_->renderer().savePng(testsupport::outputPath(name)));
  }
};

}  // namespace

// One long run, as each stage starts from the state the last one left: home makes the HUD, the HUD
// shows the push, settings follow, and the logout has to undo it all.
TEST_F(HomeE2ETest, LoginHomeShowcaseSettingsLogout) {
  login();
  ASSERT_TRUE(waitForModule(ModuleName::HOME)) << current();
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getCurrentModule());
  ASSERT_TRUE(home && home->view());
  EXPECT_TRUE(modules::home::Home::createBottomMenu);
  EXPECT_EQ(home->view()->parent(), core::Layer3DManager::getInstance().sceneLayer.get());
  picture("home_e2e_home.png");

  ASSERT_TRUE(modules::bottommenu::BottomMenu::current()) << "no HUD view";
  standin_->server().push("08020", R"({"data":{"new_scene":"3","text":"藏经阁开启","type":0}})");
  // The push comes in through the socket, so the showcase appears only after some pumping.
  ASSERT_TRUE(pumpUntil([&] { return showcase() && showcase()->current() != nullptr; })) << "no showcase";
  auto* router = showcase();
  EXPECT_EQ(router->current()->parent(), core::Layer3DManager::getInstance().alertLayer().get());
  pumpFrames(5);
  picture("home_e2e_showcase.png");
  // The tap closes the showcase at once and starts the tour in the same call, so no frame is
  // needed before the checks.
  router->tap();
  EXPECT_FALSE(router->current());
  // The scripture library's tour stands on the alert layer.
  EXPECT_TRUE(core::Layer3DManager::getInstance().hasAlertName("gudie20"));

  ModuleManager::switchModule("gameSet.GameSet");
  ASSERT_TRUE(waitForModule("gameSet.GameSet")) << current();
  auto set = std::dynamic_pointer_cast<modules::gameSet::GameSet>(ModuleManager::getCurrentModule());
  ASSERT_TRUE(set && set->view());
  // The settings screen is expected to list three rows.
  EXPECT_EQ(set->view()->rows().size(), 3u);
  picture("home_e2e_settings.png");

  // The layer need not be empty at this point, so its count is noted and compared after the
  // logout. A connection-lost dialog would make it larger.
  const int alertBefore = core::Layer3DManager::getInstance().alertLayer()->numChildren();
  // The logout switches the watcher off, destroys the HUD and clears the flag that home sets for
  // it; the checks below cover each of the three.
  modules::gameSet::LogoutRoad::run();
  ASSERT_TRUE(waitForModule(ModuleName::START)) << current();
  EXPECT_FALSE(modules::drop::Drop::watching());
  EXPECT_FALSE(modules::home::Home::createBottomMenu);
  EXPECT_EQ(ModuleManager::getModule(ModuleName::BOTTOMMENU, false), nullptr);
  // The next heartbeat finds the socket closed: still no connection-lost dialog.
  pumpFrames(3);
  // A single frame of 31 virtual seconds makes the heartbeat due without stepping through
  // thousands of short ones.
  frame(31000);
  pumpFrames(3);
  EXPECT_EQ(core::Layer3DManager::getInstance().alertLayer()->numChildren(), alertBefore);
  picture("home_e2e_logout.png");
}
