/*
 * Checks that confidential values never show up in the trace. A socket exchange and failing HTTP
 * requests run while the whole trace is collected into one text, and each such value contains the
 * word SECRET, so one search at the end covers them all. The letter after the word tells which
 * value leaked.
 */
#include <gtest/gtest.h>

#include "SocketFixture.h"
#include "core/net/HttpNet.h"
#include "core/net/StartNet.h"
#include "platform/util/Trace.h"
#include "support/net/HttpTestServer.h"

using core::net::BinarySocketNet;
using platform::Value;
using testnet::pumpUntil;
using testnet::serverFrame;

namespace {
// Everything traced while alive, with tracing on.
struct TraceCapture {
  std::string all;
  // This initializer runs before the constructor body switches tracing on, so it holds the earlier
  // state that the destructor puts back.
  bool wasOn = platform::Trace::enabled();
  TraceCapture() {
    platform::Trace::setEnabled(true);
    platform::Trace::setSink([this](std::string_view ch, std::string_view m) {
      all += std::string(ch) + ": " + std::string(m) + "\n";
    });
  }
  ~TraceCapture() {
    platform::Trace::setSink({});
    platform::Trace::setEnabled(wasOn);
  }
};
}  // namespace

class NetTrace : public nettest::SocketTest {};

TEST_F(NetTrace, NeitherFrameBodiesNorKeysNorPasswordsReachTheTrace) {
  // Declared outside both blocks, so it also catches what the sockets and servers trace while they
  // close.
  TraceCapture trace;
  {
    testnet::TcpTestServer server;
    BinarySocketNet sock;
    nettest::BusRecorder rec{{"02001", "04012"}};
    open(sock, server);
    sock.login("", Value::object({{"mod", 2}, {"act", 1}, {"passport", "SECRET-P"}, {"auth_key", "SECRET-K"}}));
    sock.sendMsg(Value::object({{"mod", 2}, {"act", 2}, {"pwd", "SECRET-W"}, {"s", std::string(70000, 'x')}}));
    server.send(serverFrame("02001", "{\"auth_key\":\"SECRET-R\"}"));
    server.send(serverFrame("04012", "{\"auth_key\":\"SECRET-B\""));  // does not parse
    server.send(serverFrame("04012", "SECRET-T"));                    // not JSON
    server.send(serverFrame("04012", "{\"x\":\"SECRET-Z\"}", true));
    // Frames are handled in the order sent, so once a 04012 has been dispatched the 02001 ahead of
    // it has been too.
    ASSERT_TRUE(pumpUntil([&] { return rec.count("04012") == 1; }));
    EXPECT_EQ(rec.count("02001"), 1);
  }
  {
    testnet::HttpTestServer http;
    http.server().Get("/gateway.php", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    http.start();
    // One value sits in the address itself and another in the sent pairs, as the two could reach
    // the trace by different ways.
    const std::string url = http.url("/gateway.php?mod=1&act=3&request_data={\"pwd\":\"SECRET-U\"}");
    core::net::HttpNet net(url, "GET");
    bool done = false;
    net.onResult.add(platform::Callback<const core::net::HttpNetResult&>::anonymous(
        [&](const core::net::HttpNetResult&) { done = true; }));
    net.sendMsg("request_data=SECRET-V");
    for (int i = 0; i < 6 && !done; ++i) {
      const int tries = net.tryTimes();
      ASSERT_TRUE(pumpUntil([&] { return net.tryTimes() > tries; }));
      advance(1000);
    }
    ASSERT_TRUE(done);
    core::net::StartNet::getinstance().load(url);
    nettest::BusRecorder rec{{"net_error"}};
    ASSERT_TRUE(pumpUntil([&] { return rec.count("net_error") == 1; }));
  }
  // Shows that tracing was on and the failure was traced. Without this check the search for SECRET
  // would also pass on an empty trace.
  EXPECT_NE(trace.all.find("HTTP请求，连续三次请求错误:"), std::string::npos);
  EXPECT_EQ(trace.all.find("SECRET"), std::string::npos) << trace.all;
}
