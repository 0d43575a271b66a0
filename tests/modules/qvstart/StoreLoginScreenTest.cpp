// The store edition's login screen headless, against the stand-in's store account service.
#include <gtest/gtest.h>

#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/QVModuleName.h"
#include "modules/qvstart/QVStart.h"
#include "modules/qvstart/QVStartUI.h"
#include "platform/extensions/StoreSdk.h"
#include "platform/settings/Settings.h"
#include "shell/PlatformOrca.h"
#include "support/net/Loopback.h"
#include "support/start/LoginFixture.h"

namespace {

using platform::extensions::StoreSdk;
using shell::PlatformOrca;

// Adds the store's sign-in to the common login fixture. The settings come after the base set-up
// because they need the port of its running server, and the bridge and SDK are reset before a
// screen is opened.
class StoreLoginScreenTest : public testsupport::LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    auto& s = platform::Settings::instance();
    s.set("game.store_account_host", "127.0.0.1");
    s.set("game.store_account_port", static_cast<double>(standin().httpPort()));
    s.set("store.app_key", "dummyAppKey");
    StoreSdk::instance().reset();
    PlatformOrca::getInstance().reset();
  }
  void TearDown() override {
    PlatformOrca::getInstance().reset();
    StoreSdk::instance().reset();
    // The login module stays registered even after destroy(), as the last test shows, so it is
    // reset explicitly to keep it out of the next test.
    modules::qvstart::QVStart::reset();
    LoginFixture::TearDown();
  }
  // Puts the view on the scene layer directly, without its module. It is stored in the fixture's
  // `ui` as well and returned with its own type, so tests can reach the store's widgets.
  std::shared_ptr<modules::qvstart::QVStartUI> openStore() {
    auto qv = modules::qvstart::QVStartUI::create(platform::Value());
    ui = qv;
    core::Layer3DManager::getInstance().sceneLayer->addChild(ui);
    return qv;
  }
  std::vector<standin::LogEntry> http(const std::string& route) {
    return standin()->log().matching(
        [&](const standin::LogEntry& e) { return e.kind == standin::LogEntry::Kind::Http && e.id == route; });
  }
};

TEST_F(StoreLoginScreenTest, SignInThenEnterLogsTheStoreUserIn) {
  auto qv = openStore();
  ASSERT_TRUE(qv->built());
  // Opening the screen points the server list at the store's own address, so the ordinary list
  // must not be requested at all.
  EXPECT_NE(conf::GameConfig::SERVER_LIST.find("/Orca/serverList.php"), std::string::npos);
  ASSERT_TRUE(waitForList());
  ASSERT_EQ(http("orca.serverList").size(), 1u);
  EXPECT_TRUE(http("serverList").empty());
  // No passport button, no welcome text; the enter button is in place but unseen.
  EXPECT_EQ(qv->passportBtn()->parent(), nullptr);
  EXPECT_EQ(qv->welcomeTxt()->parent(), nullptr);
  EXPECT_TRUE(qv->enterShown());
  EXPECT_FALSE(qv->interBtn()->visible());
  // This tap comes before the sign-in. The pumping after it gives a login request time to show up,
  // so the empty log means something.
  tap(qv->interBtn());
  testnet::pumpFor(50);
  EXPECT_TRUE(http("orca.login.auth").empty()) << "an unseen enter button does not react";

  StoreSdk::instance().raise(StoreSdk::INIT_FINISHED);
  StoreSdk::instance().raise(StoreSdk::SIGN_IN, R"({"data":{"code":"c7"}})");
  ASSERT_TRUE(testnet::pumpUntil([&] { return qv->signedIn(); }));
  EXPECT_TRUE(qv->interBtn()->visible());
  savePng("store_login_signed_in.png");

  tap(qv->interBtn());
  ASSERT_TRUE(testnet::pumpUntil([&] { return !http("orca.login.auth").empty(); }));
  // The id traces back to the sign-in: code c7 became user orca_c7, and that user is what the
  // enter button logs in.
  EXPECT_EQ(http("orca.login.auth")[0].request["id"].toText(), "orca_c7");
  // The store login's key opens the game socket.
  ASSERT_TRUE(testnet::pumpUntil([&] {
    return !standin()->log().matching([](const standin::LogEntry& e) {
      return e.kind == standin::LogEntry::Kind::Request && e.id == "02001";
    }).empty();
  }));
  EXPECT_EQ(core::Global::passport, "orca_c7");
  EXPECT_FALSE(core::Global::authKey.empty());
}

TEST_F(StoreLoginScreenTest, RefusedStoreLoginShowsTheMessage) {
  auto qv = openStore();
  ASSERT_TRUE(waitForList());
  StoreSdk::instance().raise(StoreSdk::INIT_FINISHED);
  StoreSdk::instance().raise(StoreSdk::SIGN_IN, R"({"data":{"code":"c8"}})");
  ASSERT_TRUE(testnet::pumpUntil([&] { return qv->signedIn(); }));
  standin()->queueHttp("orca.login.auth", 200, R"({"err":"1","msg":"账号已封停"})");
  // Cleared so that the last check sees only what this refused login may have written.
  core::Global::passport.clear();
  tap(qv->interBtn());
  ASSERT_TRUE(testnet::pumpUntil([&] { return qv->messagePanel() != nullptr; }));
  EXPECT_NE(core::Global::passport, "orca_c8");
}

TEST_F(StoreLoginScreenTest, TheModuleAnswersToTheLoginModuleName) {
  auto m = core::Module::create<modules::qvstart::QVStart>();
  EXPECT_EQ(m->Name(), core::QVModuleName::QVSTART);
  // The module's own name is QVSTART but it is registered under START, so code that switches to
  // START reaches the store edition, while a lookup by its own name finds nothing.
  EXPECT_EQ(core::ModuleManager::getModule(core::ModuleName::START, false), m);
  EXPECT_EQ(core::ModuleManager::getModule(core::QVModuleName::QVSTART, false), nullptr);
  m->destroy();
  // Destroying it removes nothing: a later switch to the login module reaches the same one.
  EXPECT_EQ(core::ModuleManager::getModule(core::ModuleName::START, false), m);
}

}  // namespace
