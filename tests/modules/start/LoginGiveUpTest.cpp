// The login screen's road after the login frame: a silent server gives up after 15 virtual seconds
// into the connection-lost dialog with the enter button back; a refused login and the watcher's
// give-up message leave the enter button off while the message panel covers it and bring it back
// on OK.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/ClientDataManager.h"
#include "modules/drop/Drop.h"
#include "platform/input/TouchProcessor.h"
#include "support/data/BusRecorder.h"
#include "support/net/Loopback.h"
#include "support/start/LoginFixture.h"

using modules::start::StartUI;
using platform::Value;
using standin::LogEntry;
using testnet::pumpUntil;

namespace {

class LoginGiveUp : public testsupport::LoginFixture {
 protected:
  std::size_t loginFrames() {
    return standin()->log().matching(
        [](const LogEntry& e) { return e.kind == LogEntry::Kind::Request && e.code == 1001; }).size();
  }
  // The stored account logs in from the enter button; the login frame reaches the stand-in, and
  // the virtual time it left at is kept: the give-up counts from there.
  void enterWithStoredAccount() {
    ASSERT_TRUE(data::ClientDataManager::saveLastAccount("u1001", "abc123"));
    open();
    ASSERT_TRUE(waitForList());
    ASSERT_TRUE(ui->enterShown());
    const auto r = ui->interBtn()->getBounds(&render->stage());
    render->stage().touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_TRUE(pumpUntil([&] { return loginFrames() == 1; }));
    loginSentAt = now();
    EXPECT_FALSE(ui->enterShown());
  }
  double loginSentAt = 0;
  bool linkOpen() {
    auto* link = core::net::GameNet::myLink();
    return link && link->connected();
  }
};

}  // namespace

TEST_F(LoginGiveUp, SilentLoginReplyGivesUpAfterFifteenSecondsWithTheEnterButtonBack) {
  standin()->queueSilence("02001");
  testsupport::BusRecorder bus({"net_close_msg"});
  // The watcher, entered as the start-up does, shows the give-up as its connection-lost dialog.
  core::ModuleManager::registerModuleFactory(core::ModuleName::DROP,
                                             [] { return core::Module::create<modules::drop::Drop>(); });
  core::ModuleManager::enterModule(core::ModuleName::DROP);
  enterWithStoredAccount();
  frames(static_cast<int>((loginSentAt + StartUI::LOGIN_WAIT_MS - 100 - now()) / kFrameMs));
  EXPECT_EQ(bus.count("net_close_msg"), 0) << "gave up early";
  EXPECT_FALSE(ui->enterShown());
  frames(static_cast<int>(200 / kFrameMs) + 1);
  EXPECT_EQ(bus.count("net_close_msg"), 1);
  EXPECT_TRUE(core::Layer3DManager::getInstance().hasAlertName("dropUI")) << "the give-up message";
  EXPECT_TRUE(ui->enterShown());
  EXPECT_TRUE(savePng("login_gave_up.png"));
  core::Layer3DManager::getInstance().removeAlertAllChild();
  modules::drop::Drop::removeListenerDrop();
  EXPECT_FALSE(linkOpen());
  // The enter button logs in once more.
  tap(ui->interBtn());
  ASSERT_TRUE(pumpUntil([&] { return loginFrames() == 2; }));
}

TEST_F(LoginGiveUp, RefusedSocketLoginBringsTheEnterButtonBackOnOk) {
  standin()->queueRefusal("02001", "auth_key_error");
  enterWithStoredAccount();
  ASSERT_TRUE(waitFor([&] { return ui->messagePanel() != nullptr; }));
  EXPECT_FALSE(ui->enterShown()) << "the message panel covers it";
  tap(ui->messagePanel()->okButton());
  EXPECT_FALSE(ui->messagePanel());
  EXPECT_TRUE(ui->enterShown());
  tap(ui->interBtn());
  ASSERT_TRUE(pumpUntil([&] { return loginFrames() == 2; }));
}

TEST_F(LoginGiveUp, TheWatchersMessageKeepsTheEnterButtonOffUntilOk) {
  ui = StartUI::create(Value::object({{"dropMsg", "重新连接失败，请重新登录"}}));
  core::Layer3DManager::getInstance().sceneLayer->addChild(ui);
  ASSERT_TRUE(ui->messagePanel());
  // The server list arrives while the message is up.
  ASSERT_TRUE(pumpUntil([&] { return !ui->serverList().isUndefined(); }));
  EXPECT_FALSE(ui->enterShown());
  tap(ui->messagePanel()->okButton());
  EXPECT_TRUE(ui->enterShown());
}
