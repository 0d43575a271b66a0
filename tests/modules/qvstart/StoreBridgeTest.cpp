// The store sign-in bridge against the stand-in's store account service, and the payment values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Global.h"
#include "data/DataManager.h"
#include "platform/extensions/StoreSdk.h"
#include "platform/settings/Settings.h"
#include "shell/PlatformOrca.h"
#include "support/net/Loopback.h"
#include "support/runtime/VirtualTime.h"
#include "support/standin/StandinHarness.h"

namespace {

using platform::Value;
using platform::extensions::StoreSdk;
using shell::PlatformOrca;

// Runs the store bridge against a local account service, with the SDK's events raised by hand and
// the pauses driven by virtual time. The bridge, the SDK object, the settings and the loading hook
// are shared by the whole process, so they are cleared around each test to keep one sign-in from
// leaking into the next.
class StoreBridgeTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    standin_ = std::make_unique<standin::support::StandinHarness>();
    // The settings below take the harness's port, so it has to be running first.
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.store_account_host", "127.0.0.1");
    s.set("game.store_account_port", static_cast<double>(standin_->httpPort()));
    s.set("store.app_key", "dummyAppKey");
    StoreSdk::instance().reset();
    orca().reset();
    PlatformOrca::loadingHook = [this](bool on, const std::string& text) {
      loading = on;
      // Only a non-empty text replaces the last one, so a test can still read it after the loading
      // display has gone off.
      if (on && !text.empty()) loadingText = text;
    };
  }
  void TearDown() override {
    orca().reset();
    StoreSdk::instance().reset();
    // The hook captures this fixture and must not outlive it.
    PlatformOrca::loadingHook = nullptr;
    data::DataManager::reset();
    core::Global::serverId.clear();
    platform::Settings::instance().clear();
    standin_.reset();
    VirtualTimeTest::TearDown();
  }
  static PlatformOrca& orca() { return PlatformOrca::getInstance(); }
  std::vector<standin::LogEntry> http(const std::string& route) const {
    return standin_->server().log().matching(
        [&](const standin::LogEntry& e) { return e.kind == standin::LogEntry::Kind::Http && e.id == route; });
  }
  // Brings the bridge to the point where the SDK's sign-in has been opened once and no code has
  // arrived. Each completed sign-in then raises signedIn by one.
  void startSignedOut() {
    orca().init([this] { ++signedIn; });
    StoreSdk::instance().raise(StoreSdk::INIT_FINISHED);
  }
  bool waitSignedIn(int n) {
    return testnet::pumpUntil([&] { return signedIn >= n; });
  }
  // The code is pasted into the JSON without escaping, so it must not contain quotes or
  // backslashes.
  static std::string signInPayload(const std::string& code) { return R"({"data":{"code":")" + code + R"("}})"; }

  std::unique_ptr<standin::support::StandinHarness> standin_;
  int signedIn = 0;
  bool loading = false;
  std::string loadingText;
};

// Follows one sign-in through its chain: init starts the SDK, INIT_FINISHED opens the sign-in, its
// code buys a token, the token fetches the user, and only then does the callback run. The code
// marks each stage: c1 gives the token at_c1 and the user orca_c1.
TEST_F(StoreBridgeTest, SignInCodeTokenUserThenCallback) {
  orca().init([this] { ++signedIn; });
  EXPECT_TRUE(loading);
  EXPECT_EQ(StoreSdk::instance().count("initialise"), 1);
  // The sign-in has to wait until the SDK reports that it is initialised.
  EXPECT_EQ(StoreSdk::instance().count("signIn"), 0);
  StoreSdk::instance().raise(StoreSdk::INIT_FINISHED);
  EXPECT_FALSE(loading);
  EXPECT_EQ(orca().appKey(), "dummyAppKey");
  ASSERT_EQ(StoreSdk::instance().count("signIn"), 1);
  EXPECT_EQ(StoreSdk::instance().calls().back().args[0].truthy(), false);  // portrait
  EXPECT_EQ(StoreSdk::instance().calls().back().args[1].truthy(), true);   // transparent

  StoreSdk::instance().raise(StoreSdk::SIGN_IN, signInPayload("c1"));
  EXPECT_EQ(orca().step(), "one");
  EXPECT_TRUE(loading);
  EXPECT_EQ(loadingText, PlatformOrca::LOADING_USER);
  ASSERT_TRUE(waitSignedIn(1));
  EXPECT_FALSE(loading);

  const auto token = http("orca.token");
  ASSERT_EQ(token.size(), 1u);
  EXPECT_EQ(token[0].request["act"].toText(), "get_token_by_code");
  EXPECT_EQ(token[0].request["debug"].toText(), "1");
  EXPECT_EQ(token[0].request["code"].toText(), "c1");
  EXPECT_EQ(token[0].request["appkey"].toText(), "dummyAppKey");
  const auto user = http("orca.login.get_user");
  ASSERT_EQ(user.size(), 1u);
  // This token comes from the first answer, which shows that the second request is built from it.
  EXPECT_EQ(user[0].request["token"].toText(), "at_c1");
  EXPECT_EQ(user[0].request["appkey"].toText(), "dummyAppKey");

  const auto& u = orca().userInfo;
  EXPECT_EQ(u.accessToken, "at_c1");
  EXPECT_EQ(u.refreshToken, "rt_c1");
  EXPECT_EQ(u.expiresIn, "7200");
  EXPECT_EQ(u.velumUserId, "orca_c1");
  EXPECT_EQ(u.velumUserName, "玩家c1");
}

TEST_F(StoreBridgeTest, AccountSwitchRestartsAtTheTokenRequest) {
  startSignedOut();
  StoreSdk::instance().raise(StoreSdk::SIGN_IN, signInPayload("c1"));
  ASSERT_TRUE(waitSignedIn(1));
  // The event brings its own code, so the bridge goes straight to the token request. The callback
  // runs a second time and the new user's data replaces the old.
  StoreSdk::instance().raise(StoreSdk::ACCOUNT_SWITCHED, signInPayload("c2"));
  EXPECT_EQ(orca().step(), "one");
  ASSERT_TRUE(waitSignedIn(2));
  EXPECT_EQ(http("orca.token").size(), 2u);
  EXPECT_EQ(http("orca.token").back().request["code"].toText(), "c2");
  EXPECT_EQ(orca().userInfo.velumUserId, "orca_c2");
  EXPECT_EQ(orca().userInfo.accessToken, "at_c2");
}

TEST_F(StoreBridgeTest, EmptyOrCodelessSignInOpensTheSignInAgain) {
  startSignedOut();
  for (const std::string payload : {"", "not json", R"({"data":{}})", R"({"data":{"code":""}})"})
    StoreSdk::instance().raise(StoreSdk::SIGN_IN, payload);
  // INIT_FINISHED opened the first sign-in and each of the four unusable payloads opened another:
  // 1 + 4 = 5.
  EXPECT_EQ(StoreSdk::instance().count("signIn"), 5);
  testnet::pumpFor(50);
  EXPECT_TRUE(http("orca.token").empty());
}

TEST_F(StoreBridgeTest, FailedRequestsRetryAfterAGrowingPause) {
  // Queued answers are used up in order: the first token request gets a server error, the second a
  // page that is not JSON, and the third falls through to the normal reply. The user query fails
  // once in the same way.
  standin_->server().queueHttp("orca.token", 500, "");
  standin_->server().queueHttp("orca.token", 200, "<html>not json</html>");
  standin_->server().queueHttp("orca.login.get_user", 200, R"({"status":"error"})");
  startSignedOut();
  StoreSdk::instance().raise(StoreSdk::SIGN_IN, signInPayload("c3"));
  auto tokens = [&] { return http("orca.token").size(); };
  ASSERT_TRUE(testnet::pumpUntil([&] { return tokens() == 1; }));
  // The count rises when the server gets the request, but the pause starts only after the client
  // has read the failure. Without this pumping, the virtual milliseconds below could pass too
  // early.
  testnet::pumpFor(50);
  // The first pause is 1000 ms: nothing after 999, a retry after one more.
  frame(999);
  testnet::pumpFor(50);
  EXPECT_EQ(tokens(), 1u) << "no retry before the first pause";
  frame(1);
  ASSERT_TRUE(testnet::pumpUntil([&] { return tokens() == 2; }));
  testnet::pumpFor(50);
  // The second failure doubles the pause to 2000 ms, checked in the same way with 1999 + 1.
  frame(1999);
  testnet::pumpFor(50);
  EXPECT_EQ(tokens(), 2u) << "the second pause is longer";
  frame(1);
  ASSERT_TRUE(testnet::pumpUntil([&] { return tokens() == 3; }));
  // The user query refused once: asked again after a pause, with the token kept.
  ASSERT_TRUE(testnet::pumpUntil([&] { return http("orca.login.get_user").size() == 1; }));
  testnet::pumpFor(50);
  EXPECT_EQ(orca().step(), "two");
  EXPECT_TRUE(loading);
  // The user query waits 1000 ms again, not 3000 or 4000, so the growth starts over for this step.
  // The token count stays at 3 because the token already fetched is used again.
  frame(1000);
  ASSERT_TRUE(waitSignedIn(1));
  EXPECT_EQ(http("orca.login.get_user").size(), 2u);
  EXPECT_EQ(tokens(), 3u);
}

TEST_F(StoreBridgeTest, PayPassesTheFifteenValuesInOrder) {
  orca().userInfo.accessToken = "at_x";
  orca().userInfo.velumUserId = "orca_x";
  data::DataManager::setData("role_data", Value::object({{"id", 1234}, {"user_name", "侠客"}}));
  core::Global::serverId = "3";
  orca().pay(19.9, "p1", "p1");
  ASSERT_EQ(StoreSdk::instance().calls().back().operation, "pay");
  const auto& v = StoreSdk::instance().calls().back().args;
  std::vector<std::string> texts;
  for (const auto& x : v) texts.push_back(x.toText());
  const std::string notify = PlatformOrca::host() + "/Orca/pay_notice.php";
  EXPECT_EQ(texts, (std::vector<std::string>{"false", "true", "at_x", "orca_x", "1990", "1", "p1", "p1", notify,
                                             "云岫剑主", "侠客", "1234", "", "3", ""}));
  // toText() makes the boolean false and the text "false" look alike, so the types that matter are
  // checked separately: the first value is a real boolean and the amount is text.
  EXPECT_TRUE(v[0].isBool());
  EXPECT_TRUE(v[4].isString());
}

TEST_F(StoreBridgeTest, AmountInWholeFen) {
  // The prices are picked for their rounding. 19.9 is stored slightly below its decimal value, so
  // cutting off 19.9 * 100 would give 1989 instead of 1990; 1.005 also lies just below and gives
  // 100. Negative, NaN and infinite prices all become "0".
  const std::vector<std::pair<double, std::string>> table = {
      {19.9, "1990"}, {6, "600"},   {0.1 + 0.2, "30"}, {0.07, "7"}, {648, "64800"}, {1.005, "100"},
      {0.001, "0"},   {-5, "0"},    {0, "0"},          {std::nan(""), "0"},
      {std::numeric_limits<double>::infinity(), "0"}};
  for (const auto& [price, fen] : table) EXPECT_EQ(PlatformOrca::amountInFen(price), fen) << price;
}

}  // namespace
