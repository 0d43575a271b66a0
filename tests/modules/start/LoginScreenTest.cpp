// The login screen driven by taps through the real display list, against the stand-in's
// account host and game socket.
#include <gtest/gtest.h>

#include "com/MessagePush.h"
#include "conf/GameConfig.h"
#include "platform/runtime/Loop.h"
#include "platform/util/Trace.h"
#include "core/Global.h"
#include "data/ClientDataManager.h"
#include "platform/device/Opener.h"
#include "platform/formats/Md5.h"
#include "platform/storage/EncryptedStore.h"
#include "platform/value/Json.h"
#include "support/net/Loopback.h"
#include "support/start/LoginFixture.h"

using data::ClientDataManager;
using modules::start::AccountPanel;
using platform::Value;
using standin::LogEntry;
using testnet::pumpUntil;

namespace {

std::string storedPassword() {
  return platform::EncryptedStore::inStorage().getItem(ClientDataManager::PASSWORD_ITEM).value_or("");
}

class LoginScreen : public testsupport::LoginFixture {
 protected:
  // The HTTP requests of one route the stand-in has seen.
  std::vector<LogEntry> http(const std::string& route) {
    // Routes are told apart by their last number: gateway.1 is quick registration, gateway.2
    // registration and gateway.3 login. The kind is checked as well, so socket frames don't mix
    // in.
    return standin()->log().matching(
        [&](const LogEntry& e) { return e.kind == LogEntry::Kind::Http && e.id == route; });
  }
  std::vector<LogEntry> loginFrames() {
    // The log keeps growing through a test, so the result holds the frames of earlier logins too,
    // oldest first.
    return standin()->log().matching(
        [](const LogEntry& e) { return e.kind == LogEntry::Kind::Request && e.code == 1001; });
  }
  // With no message panel this gives an empty text, so a missing panel fails the comparison
  // instead of being dereferenced.
  std::string message() { return ui->messagePanel() ? ui->messagePanel()->text() : ""; }
  // Opens the screen only when the test has not done so, and waits for the list before the tap, so
  // the panel is reached from a settled screen.
  void openPanel() {
    if (!ui) open();
    ASSERT_TRUE(waitForList());
    tap(ui->passportBtn());
    ASSERT_TRUE(ui->accountPanel());
  }
  bool waitForLoginFrame(std::size_t n = 1) {
    // Waits for at least n frames since the test began, not for n new ones: a second login would
    // have to ask for 2.
    return pumpUntil([&] { return loginFrames().size() >= n; });
  }
};

}  // namespace

TEST_F(LoginScreen, ServerFileTableGivesShownSelectedAndChooserBar) {
  struct Case {
    const char* file;  // nullptr: no server.txt
    const char* list;  // nullptr: the fixture's
    const char* shown;
    const char* selectedId;  // "" when nothing is selected
    const char* bar;
  };
  // The id 5 stands here once as a number and once as text. Both match the file's "5", and the
  // later entry is the one taken, so 丙 is expected and not 乙.
  const char* dup = R"([{"unique_id":"1","server_name":"甲","ip":"127.0.0.1","port":"1"},
                        {"unique_id":5,"server_name":"乙","ip":"127.0.0.1","port":"1"},
                        {"unique_id":"5","server_name":"丙","ip":"127.0.0.1","port":"1"}])";
  const Case cases[] = {
      {nullptr, nullptr, "测试一服", "", "推荐服务器:测试一服"},
      {"2", nullptr, "测试二服", "2", "最近登录:测试二服"},
      {"9", nullptr, "测试一服", "", "推荐服务器:测试一服"},
      {"5", dup, "丙", "5", "最近登录:丙"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    // The cases share one storage folder, so the file of the case before would otherwise still be
    // read by a case that wants none.
    std::filesystem::remove(storage.file("server.txt"));
    if (c.file) storage.write("server.txt", c.file);
    // Opening the screen sends the list request, so a case's own list has to be queued first.
    if (c.list) standin()->queueHttp("serverList", 200, c.list);
    open();
    ASSERT_TRUE(waitForList());
    EXPECT_TRUE(ui->enterShown());
    EXPECT_EQ(ui->shownServer()->shownName(), c.shown);
    // The shown server goes into the global configuration even when it is just the recommended one
    // and nothing is selected.
    EXPECT_EQ(conf::GameConfig::SERVER_NAME, c.shown);
    // An id that the list lacks, such as 9, leaves the selection undefined while the first server
    // is still shown; the empty text stands for that.
    EXPECT_EQ(ui->selectedServer().isUndefined() ? "" : ui->selectedServer()["unique_id"].toText(), c.selectedId);
    tap(ui->serverBtn());
    ASSERT_TRUE(ui->chooser());
    EXPECT_EQ(ui->chooser()->barText(), c.bar);
    EXPECT_FALSE(ui->enterShown());
    // The screen is destroyed and the pointer dropped, so the next case builds a new one that
    // reads its own file and list.
    ui->destroy();
    ui.reset();
  }
  const auto lists = http("serverList");
  ASSERT_FALSE(lists.empty());
  EXPECT_EQ(lists[0].request["ver"].toText(), "1.0.2");
}

TEST_F(LoginScreen, ChoosingARowSavesItAndMakesItTheServer) {
  open();
  ASSERT_TRUE(waitForList());
  tap(ui->serverBtn());
  ASSERT_TRUE(ui->chooser());
  // The passport button does not react while the chooser is open.
  tap(ui->passportBtn());
  EXPECT_FALSE(ui->accountPanel());
  ASSERT_EQ(ui->chooser()->rows().size(), 2u);
  // The rows follow the list, so index 1 is the server with id 2. One tap on its background both
  // chooses it and closes the chooser.
  tap(ui->chooser()->rows()[1]->background());
  EXPECT_FALSE(ui->chooser());
  // The file gets the server's id and not its row index, so the choice still holds if the list's
  // order changes.
  EXPECT_EQ(storage.read("server.txt"), "2");
  EXPECT_EQ(ui->shownServer()->shownName(), "测试二服");
  EXPECT_EQ(ui->selectedServer()["unique_id"].toText(), "2");
  EXPECT_EQ(conf::GameConfig::PORT, standin().gamePort());
  EXPECT_TRUE(ui->enterShown());
  // The same tap that did nothing above opens the panel now, which shows that the block ends with
  // the chooser.
  tap(ui->passportBtn());
  EXPECT_TRUE(ui->accountPanel());
}

TEST_F(LoginScreen, StoredAccountEntersAtOnceWithTheDigest) {
  // Stored before the screen opens, because the welcome text checked before any tap already
  // carries the name.
  ASSERT_TRUE(ClientDataManager::saveLastAccount("u1001", "abc123"));
  open();
  EXPECT_EQ(ui->welcomeTxt()->text(), "欢迎您 u1001");
  ASSERT_TRUE(waitForList());
  tap(ui->interBtn());
  EXPECT_FALSE(ui->accountPanel());
  ASSERT_TRUE(waitForLoginFrame());
  const auto logins = http("gateway.3");
  ASSERT_EQ(logins.size(), 1u);
  // The field request_data is itself JSON held as text inside the request, so it needs a parse of
  // its own before its members can be read.
  const Value data = platform::json::parse(logins[0].request["request_data"].toText()).value;
  EXPECT_EQ(data["passport"].toText(), "u1001");
  EXPECT_EQ(data["password"].toText(), platform::md5::hex("abc123"));
  const Value frame = loginFrames()[0].request;
  EXPECT_EQ(frame["mod"].toInt(), 2);
  EXPECT_EQ(frame["act"].toInt(), 1);
  EXPECT_EQ(frame["passport"].toText(), "u1001");
  // K1 is the key from the HTTP reply. The socket frame carries it in place of the password, so
  // the HTTP stage has to finish first.
  EXPECT_EQ(frame["auth_key"].toText(), "K1");
  // Just the presence of the field is checked, since this test sets no push token.
  EXPECT_TRUE(frame.has("tokenID"));
  EXPECT_EQ(core::Global::authKey, "K1");
  EXPECT_EQ(core::Global::passport, "u1001");
  ASSERT_TRUE(pumpUntil([&] { return !ui->socketLoginReply().isUndefined(); }));
  EXPECT_TRUE(ui->socketLoginReply().has("data"));
  // A login that went through leaves the enter button hidden, unlike a refused or failed one,
  // which brings it back.
  EXPECT_FALSE(ui->enterShown());
}

TEST_F(LoginScreen, WithoutAStoredAccountEnterOpensThePanel) {
  open();
  EXPECT_EQ(ui->welcomeTxt()->text(), "欢迎您 游客");
  ASSERT_TRUE(waitForList());
  tap(ui->interBtn());
  ASSERT_TRUE(ui->accountPanel());
  // Reached through the enter button, the panel leaves the welcome text standing; reached through
  // the passport button, it hides it.
  EXPECT_TRUE(ui->welcomeTxt()->visible());
  EXPECT_FALSE(ui->enterShown());
  EXPECT_TRUE(ui->accountPanel()->account()->showsPrompt());
  EXPECT_EQ(ui->accountPanel()->account()->input()->text(), "请输入账号");
  // The password field shows its prompt as readable text, so masking has to stay off until a real
  // password is in it.
  EXPECT_FALSE(ui->accountPanel()->password()->input()->displayAsPassword());
}

TEST_F(LoginScreen, PassportButtonTogglesThePanel) {
  open();
  ASSERT_TRUE(waitForList());
  tap(ui->passportBtn());
  ASSERT_TRUE(ui->accountPanel());
  EXPECT_FALSE(ui->welcomeTxt()->visible());
  tap(ui->passportBtn());
  EXPECT_FALSE(ui->accountPanel());
  EXPECT_TRUE(ui->welcomeTxt()->visible());
  EXPECT_TRUE(ui->enterShown());
}

TEST_F(LoginScreen, EmptyOrPromptInputsSendNothing) {
  openPanel();
  auto panel = ui->accountPanel();
  tap(panel->loginButton());
  type(panel->account(), "u1001");
  tap(panel->loginButton());  // the password still shows its prompt
  // Register mode brings both inputs back to their prompts, so the name typed above no longer
  // counts and the register tap meets two empty inputs.
  tap(panel->modeSwitch());
  tap(panel->regButton());
  // Gives a request that was sent by mistake the time to reach the log. Without this wait the two
  // checks for no requests could pass too early.
  testnet::pumpFor(50);
  EXPECT_TRUE(http("gateway.3").empty());
  EXPECT_TRUE(http("gateway.2").empty());
  EXPECT_FALSE(ui->messagePanel());
}

TEST_F(LoginScreen, ModeSwitchEmptiesToPromptsAndRefillsFromTheStoredAccount) {
  ASSERT_TRUE(ClientDataManager::saveLastAccount("u1001", "abc123"));
  openPanel();
  auto panel = ui->accountPanel();
  EXPECT_EQ(panel->account()->value(), "u1001");
  EXPECT_EQ(panel->password()->value(), "abc123");
  EXPECT_TRUE(panel->password()->input()->displayAsPassword());
  tap(panel->modeSwitch());
  EXPECT_EQ(panel->mode(), AccountPanel::Mode::Register);
  // The switch is named after the mode it leads to, not the one that is showing: panelLogin in
  // register mode, panelReg in login mode.
  EXPECT_EQ(panel->modeSwitch()->name(), "panelLogin");
  EXPECT_TRUE(panel->account()->showsPrompt());
  EXPECT_TRUE(panel->password()->showsPrompt());
  EXPECT_FALSE(panel->loginButton()->visible());
  EXPECT_TRUE(panel->regButton()->visible());
  tap(panel->modeSwitch());
  EXPECT_EQ(panel->mode(), AccountPanel::Mode::Login);
  EXPECT_EQ(panel->modeSwitch()->name(), "panelReg");
  // Coming back to login mode reads the stored account again, so both fields return although
  // register mode had emptied them.
  EXPECT_EQ(panel->account()->value(), "u1001");
  EXPECT_EQ(panel->password()->value(), "abc123");
  // Tapping an input that shows its prompt empties it.
  tap(panel->modeSwitch());
  tap(panel->account()->input());
  EXPECT_EQ(panel->account()->input()->text(), "");
}

TEST_F(LoginScreen, QuickRegistrationThenOkLogsInWithTheGeneratedPassword) {
  openPanel();
  tap(ui->accountPanel()->fastButton());
  // The predicate never holds, so the wait can succeed just on a condition of waitFor's own. The
  // message is read right after it.
  ASSERT_TRUE(waitFor([] { return false; }));
  EXPECT_EQ(message(), "注册成功，请记录账号信息\n点击登陆进入游戏");
  auto panel = ui->accountPanel();
  // The generated name and password are kept before OK is tapped, because the login request, the
  // frame and the storage are all compared with them later.
  const std::string pass = panel->account()->value();
  const std::string pw = panel->password()->value();
  ASSERT_FALSE(pass.empty());
  ASSERT_FALSE(pw.empty());
  // The generated password is shown unmasked, since the message asks the player to write the
  // account down.
  EXPECT_FALSE(panel->password()->input()->displayAsPassword());
  EXPECT_EQ(ui->welcomeTxt()->text(), "欢迎您 " + pass);
  // While the success panel shows, the server, passport and mode-switch buttons do nothing.
  tap(panel->modeSwitch());
  EXPECT_EQ(panel->mode(), AccountPanel::Mode::Login);
  tap(ui->serverBtn());
  EXPECT_FALSE(ui->chooser());

  tap(ui->messagePanel()->okButton());
  ASSERT_TRUE(waitForLoginFrame());
  const auto logins = http("gateway.3");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(platform::json::parse(logins[0].request["request_data"].toText()).value["password"].toText(),
            platform::md5::hex(pw));
  const Value frame = loginFrames()[0].request;
  EXPECT_EQ(frame["passport"].toText(), pass);
  // The key of a generated account isn't known beforehand, so it is only required to be there.
  EXPECT_FALSE(frame["auth_key"].toText().empty());
  EXPECT_TRUE(frame.has("tokenID"));
  // The name and the password are stored apart: passport.txt holds the name alone and the
  // encrypted store holds the password.
  EXPECT_EQ(storage.read("passport.txt"), pass);
  EXPECT_EQ(storedPassword(), pw);
}

TEST_F(LoginScreen, LegacyTwoLineFileLogsInAndIsRewritten) {
  // The older form keeps the name and the clear password on two lines, here parted by a carriage
  // return and a line feed. Neither character may end up in the name or the password.
  storage.write("passport.txt", "u1001\r\nabc123");
  open();
  EXPECT_EQ(ui->welcomeTxt()->text(), "欢迎您 u1001");
  ASSERT_TRUE(waitForList());
  tap(ui->interBtn());
  ASSERT_TRUE(waitForLoginFrame());
  EXPECT_EQ(loginFrames()[0].request["auth_key"].toText(), "K1");
  // After the login the file is down to the name, and the password has moved to the encrypted
  // store.
  EXPECT_EQ(storage.read("passport.txt"), "u1001");
  EXPECT_EQ(storedPassword(), "abc123");
}

TEST_F(LoginScreen, RefusedLoginKeepsTheStoredPasswordAndThePanelWorks) {
  ASSERT_TRUE(ClientDataManager::saveLastAccount("u1001", "abc123"));
  openPanel();
  auto panel = ui->accountPanel();
  // The panel opens filled with abc123, so the field is emptied before the wrong password is typed
  // into it.
  panel->password()->fill("");
  type(panel->password(), "wrong9");
  tap(panel->loginButton());
  ASSERT_TRUE(waitFor([] { return false; }));
  EXPECT_EQ(message(), "密码错误");
  // A password replaces the stored one just when the service accepts it, so the refused wrong9
  // leaves abc123 in place.
  EXPECT_EQ(storedPassword(), "abc123");
  EXPECT_EQ(storage.read("passport.txt"), "u1001");
  // The refusal comes at the HTTP stage, so no socket frame may follow it.
  EXPECT_TRUE(loginFrames().empty());
  tap(ui->messagePanel()->okButton());
  EXPECT_FALSE(ui->messagePanel());
  // Every control of the panel works again.
  tap(panel->modeSwitch());
  EXPECT_EQ(panel->mode(), AccountPanel::Mode::Register);
  // Going to register mode and back drops the typed wrong9 and refills abc123 from storage, so the
  // next login tap succeeds without typing.
  tap(panel->modeSwitch());
  EXPECT_EQ(panel->password()->value(), "abc123");
  tap(panel->loginButton());
  ASSERT_TRUE(waitForLoginFrame());
  EXPECT_EQ(loginFrames()[0].request["passport"].toText(), "u1001");
}

TEST_F(LoginScreen, TypedPasswordIsStoredOnceTheServiceAcceptsIt) {
  openPanel();
  auto panel = ui->accountPanel();
  type(panel->account(), "u1001");
  type(panel->password(), "abc123");
  tap(panel->loginButton());
  // The frame leaves after the service has accepted the password, so by the time it is logged the
  // account is already stored and the panel closed.
  ASSERT_TRUE(waitForLoginFrame());
  EXPECT_EQ(storage.read("passport.txt"), "u1001");
  EXPECT_EQ(storedPassword(), "abc123");
  EXPECT_FALSE(ui->accountPanel());
}

TEST_F(LoginScreen, RegistrationRefusedThenAccepted) {
  openPanel();
  auto panel = ui->accountPanel();
  tap(panel->modeSwitch());
  type(panel->account(), "u1001");
  // Typed once and kept through the refusal: below, just the name is emptied and typed again, and
  // x1 is what gets stored with n77.
  type(panel->password(), "x1");
  tap(panel->regButton());
  ASSERT_TRUE(waitFor([] { return false; }));
  EXPECT_EQ(message(), "账号已存在");
  EXPECT_FALSE(ClientDataManager::readLastAccount());
  tap(ui->messagePanel()->okButton());
  panel->account()->fill("");
  type(panel->account(), "n77");
  tap(panel->regButton());
  ASSERT_TRUE(waitFor([] { return false; }));
  EXPECT_EQ(message(), "注册成功，点击确认进入游戏");
  // A registration stores the account as soon as it is accepted, before OK starts the login.
  EXPECT_EQ(storage.read("passport.txt"), "n77");
  EXPECT_EQ(storedPassword(), "x1");
  tap(ui->messagePanel()->okButton());
  ASSERT_TRUE(waitForLoginFrame());
  EXPECT_EQ(loginFrames()[0].request["passport"].toText(), "n77");
}

TEST_F(LoginScreen, LoginRefusedRightAfterRegistrationLeavesTheScreenUsable) {
  openPanel();
  tap(ui->accountPanel()->fastButton());
  ASSERT_TRUE(waitFor([] { return false; }));
  // Queued on the login route after the registration has finished, so it refuses the login that
  // the OK tap starts.
  standin()->queueHttp("gateway.3", 200, R"({"err":"1","msg":"账号不存在"})");
  tap(ui->messagePanel()->okButton());
  ASSERT_TRUE(waitFor([] { return false; }));
  EXPECT_EQ(message(), "账号不存在");
  tap(ui->messagePanel()->okButton());
  auto panel = ui->accountPanel();
  tap(panel->modeSwitch());
  EXPECT_EQ(panel->mode(), AccountPanel::Mode::Register);
  tap(panel->modeSwitch());
  tap(ui->passportBtn());
  EXPECT_FALSE(ui->accountPanel());
  EXPECT_TRUE(ui->enterShown());
  tap(ui->serverBtn());
  EXPECT_TRUE(ui->chooser());
}

TEST_F(LoginScreen, BadServerListsShowTheFailureAndOkAsksAgain) {
  // Four unusable bodies: an empty list, text that doesn't parse, an object with neither servers
  // nor update details, and a list whose entry is not an object.
  for (const char* body : {"[]", "not json at all", "{\"data\":{}}", "[3]"}) {
    SCOPED_TRACE(body);
    standin()->queueHttp("serverList", 200, body);
    open();
    // The wait ends when the reply has been handled, whether or not it was usable, so it succeeds
    // for these bodies too.
    ASSERT_TRUE(waitForList());
    EXPECT_EQ(message(), "通信失败");
    EXPECT_FALSE(ui->enterShown());
    tap(ui->serverBtn());
    EXPECT_FALSE(ui->chooser());
    tap(ui->passportBtn());
    EXPECT_FALSE(ui->accountPanel());
    tap(ui->messagePanel()->okButton());
    ASSERT_TRUE(pumpUntil([&] { return ui->enterShown(); }));
    ui->destroy();
    ui.reset();
  }
}

TEST_F(LoginScreen, TransportFailureShowsTheFailure) {
  // A failed status takes the same path as an unreadable body: the same message, and OK asks
  // again.
  standin()->queueHttp("serverList", 500, "");
  open();
  ASSERT_TRUE(waitForList());
  EXPECT_EQ(message(), "通信失败");
  tap(ui->messagePanel()->okButton());
  ASSERT_TRUE(pumpUntil([&] { return ui->enterShown(); }));
}

TEST_F(LoginScreen, QuickRegistrationWithoutAccountShowsTheFailure) {
  openPanel();
  // The reply has a name but no password. Such half an account counts as a failure, and nothing of
  // it is stored.
  standin()->queueHttp("gateway.1", 200, R"({"passport":"u9"})");
  tap(ui->accountPanel()->fastButton());
  ASSERT_TRUE(waitFor([] { return false; }));
  EXPECT_EQ(message(), "通信失败");
  EXPECT_FALSE(ClientDataManager::readLastAccount());
  tap(ui->messagePanel()->okButton());
  tap(ui->accountPanel()->fastButton());
  ASSERT_TRUE(waitFor([] { return false; }));
  EXPECT_EQ(message(), "注册成功，请记录账号信息\n点击登陆进入游戏");
}

namespace {
class ForcedUpdate : public testsupport::LoginFixture {
 protected:
  std::string scenario() const override { return "force_update"; }
};
}  // namespace

TEST_F(ForcedUpdate, OkOpensOnlyAWebAddressAndTheEnterButtonNeverShows) {
  auto opener = std::make_shared<platform::device::RecordingOpener>();
  // The opener is set for the whole process, so it is taken out again at the end of the test.
  platform::device::setOpener(opener);
  open();
  ASSERT_TRUE(waitForList());
  ASSERT_TRUE(ui->messagePanel());
  EXPECT_EQ(ui->messagePanel()->okButton()->name(), "gotoUpdate");
  tap(ui->messagePanel()->okButton());
  ASSERT_EQ(opener->calls.size(), 1u);
  EXPECT_EQ(opener->calls[0].target, "_self");
  // OK leaves this panel up, unlike the other messages, so there is no way past it to the enter
  // button.
  EXPECT_TRUE(ui->messagePanel());
  EXPECT_FALSE(ui->enterShown());
  tap(ui->serverBtn());
  EXPECT_FALSE(ui->chooser());
  ui->destroy();
  ui.reset();

  // The same kind of reply, now with a file address. The recorder is still the one from above, so
  // a count that stays at 1 means that this address was not opened.
  standin()->queueHttp("serverList", 200, R"({"data":{"info":"请更新","url":"file:///etc/passwd"}})");
  open();
  ASSERT_TRUE(waitForList());
  EXPECT_EQ(ui->messagePanel()->text(), "请更新");
  tap(ui->messagePanel()->okButton());
  EXPECT_EQ(opener->calls.size(), 1u);
  platform::device::setOpener(nullptr);
}

TEST_F(LoginScreen, BuiltOnTheFirstPushSignalAndALaterLoginSendsTheLateToken) {
  com::MessagePush::setOsText([] { return std::string("iPhone OS 17"); });
  ASSERT_TRUE(ClientDataManager::saveLastAccount("u1001", "abc123"));
  open();
  EXPECT_FALSE(ui->built());
  // Stops just short of the signal at 499; the next step takes the clock to 501, so the build has
  // to fall between the two.
  platform::Loop::instance().advanceBy(499, 10);
  EXPECT_FALSE(ui->built());
  platform::Loop::instance().advanceBy(2, 10);
  ASSERT_TRUE(ui->built());
  // Time for further signals to come. A second build would show as extra children when the late
  // token arrives.
  platform::Loop::instance().advanceBy(500, 10);
  // The server list adds its own children whenever its reply comes: count after it.
  ASSERT_TRUE(waitForList());
  const int children = ui->numChildren();
  com::MessagePush::tokenArrived("tok-late");
  EXPECT_EQ(ui->numChildren(), children);
  tap(ui->interBtn());
  ASSERT_TRUE(waitForLoginFrame());
  // The token is read when the login frame is made, so one that comes after the build is still
  // sent.
  EXPECT_EQ(loginFrames()[0].request["tokenID"].toText(), "tok-late");
}

TEST_F(LoginScreen, NetErrorDetachesTheRequestInFlight) {
  ASSERT_TRUE(ClientDataManager::saveLastAccount("u1001", "abc123"));
  open();
  ASSERT_TRUE(waitForList());
  // Only the first login gets the error. The second tap gets the ordinary reply, which shows that
  // the failed request doesn't stand in the way of a new one.
  standin()->queueHttp("gateway.3", 500, "");
  tap(ui->interBtn());
  ASSERT_TRUE(waitFor([] { return false; }));
  EXPECT_EQ(message(), "通信失败");
  tap(ui->messagePanel()->okButton());
  EXPECT_TRUE(ui->enterShown());
  tap(ui->interBtn());
  ASSERT_TRUE(waitForLoginFrame());
  EXPECT_EQ(storedPassword(), "abc123");
}

TEST_F(LoginScreen, TheTraceNeverCarriesThePasswordItsDigestOrTheKey) {
  std::string all;
  // The switch and the sink belong to the whole process, so the old setting is kept and put back
  // below.
  const bool wasOn = platform::Trace::enabled();
  platform::Trace::setEnabled(true);
  platform::Trace::setSink([&](std::string_view ch, std::string_view m) { (all += ch) += std::string(m) + "\n"; });
  openPanel();
  tap(ui->accountPanel()->fastButton());
  ASSERT_TRUE(waitFor([] { return false; }));
  const std::string pw = ui->accountPanel()->password()->value();
  tap(ui->messagePanel()->okButton());
  ASSERT_TRUE(waitForLoginFrame());
  // Waits for the reply to the socket login too, so the trace covers both stages before it is
  // searched.
  ASSERT_TRUE(pumpUntil([&] { return !ui->socketLoginReply().isUndefined(); }));
  // The sink holds a reference to the local text, so it must be gone before the test returns.
  platform::Trace::setSink({});
  platform::Trace::setEnabled(wasOn);
  // An empty trace would pass every search below without proving anything.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.find(pw), std::string::npos);
  EXPECT_EQ(all.find(platform::md5::hex(pw)), std::string::npos);
  EXPECT_EQ(all.find(core::Global::authKey), std::string::npos) << core::Global::authKey;
  EXPECT_EQ(all.find("request_data"), std::string::npos);
}
