#include <gtest/gtest.h>

#include "SocketFixture.h"
#include "core/net/StartNet.h"
#include "platform/formats/Md5.h"
#include "platform/net/UrlEncode.h"
#include "support/standin/StandinHarness.h"

using core::net::BinarySocketNet;
using core::net::StartNet;
using platform::Value;
using testnet::pumpUntil;

class StandinLogin : public nettest::SocketTest {
 protected:
  standin::support::StandinHarness standin{"default"};
};

// The login road through both links: passport login over HTTP, then the socket login and the
// role reply with its pushed bag delta.
TEST_F(StandinLogin, PassportThenSocketLoginThenRoleDataWithItsSynData) {
  ASSERT_TRUE(standin.running());
  // The password is sent as its MD5 hex, and the whole JSON text travels as the value of one query
  // pair.
  const std::string requestData =
      platform::json::stringify(Value::object({{"passport", "u1001"}, {"password", platform::md5::hex("abc123")}}));
  auto passport = StartNet::getinstance().load(standin.url("/gateway.php"), "GET",
                                               {{"mod", "1"}, {"act", "3"}, {"request_data", requestData}});
  bool answered = false;
  passport->onComplete.add(platform::Callback<>::anonymous([&] { answered = true; }));
  ASSERT_TRUE(pumpUntil([&] { return answered; }));
  const Value reply = platform::json::parse(passport->data()).value;
  ASSERT_EQ(reply["auth_key"].toText(), "K1") << passport->data();

  nettest::BusRecorder rec{{"02001", "02006", "08004", "net_close_msg"}};
  BinarySocketNet sock("127.0.0.1", standin.gamePort());
  // The login is sent from the connect event because the connection is not up when the constructor
  // returns. The lambda reads reply by reference; reply is declared before sock and so outlives
  // it.
  sock.onConnect.add(platform::Callback<>::anonymous([&] {
    sock.login("", Value::object({{"mod", 2}, {"act", 1}, {"passport", "u1001"}, {"auth_key", reply["auth_key"]}, {"tokenID", ""}}));
  }));
  ASSERT_TRUE(pumpUntil([&] { return rec.count("02001") == 1; }));
  EXPECT_EQ(rec.lines[0].find("auth_key_error"), std::string::npos) << rec.lines[0];

  sock.sendMsg(Value::object({{"mod", 2}, {"act", 6}}));
  ASSERT_TRUE(pumpUntil([&] { return rec.count("08004") == 1; }));
  // The recorder keeps arrival order, so the lines are 02001 for the login, then 02006 for the
  // role reply, then 08004 for the push.
  ASSERT_EQ(rec.lines.size(), 3u);
  EXPECT_EQ(rec.lines[1].rfind("02006 ", 0), 0u);
  EXPECT_EQ(rec.lines[2].rfind("08004 ", 0), 0u);

  // The heartbeat is tolerated; the connection stays.
  advance(30000);
  testnet::pumpFor(50);
  EXPECT_TRUE(sock.status());
  EXPECT_EQ(rec.count("net_close_msg"), 0);
  // The server ends the connection, and only now may the close message appear; it was still at 0
  // after the 30 virtual seconds.
  standin->dropConnections();
  ASSERT_TRUE(pumpUntil([&] { return rec.count("net_close_msg") == 1; }));
}
