#pragma once
// A BinarySocketNet against a loopback server, on the virtual clock, with the bus recorded.
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/net/BinarySocketNet.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "support/net/Loopback.h"
#include "support/runtime/VirtualTime.h"

namespace nettest {

// Records dispatches of chosen bus keys as "key json-of-args".
class BusRecorder : public platform::HasLife {
 public:
  explicit BusRecorder(std::vector<std::string> keys) : keys_(std::move(keys)) {
    for (const auto& k : keys_)
      core::MessageManager::addListener(k, core::MsgFunc::bound(this, k, [this, k](const platform::Args& a) {
        std::string line = k;
        for (const auto& v : a) line += " " + platform::json::stringify(v);
        lines.push_back(line);
      }));
  }
  ~BusRecorder() {
    for (const auto& k : keys_) core::MessageManager::removeListener(k, core::MsgFunc::bound(this, k, [](const platform::Args&) {}));
  }
  std::vector<std::string> lines;
  int count(const std::string& key) const {
    int n = 0;
    for (const auto& l : lines)
      if (l == key || l.rfind(key + " ", 0) == 0) ++n;
    return n;
  }

 private:
  std::vector<std::string> keys_;
};

class SocketTest : public testsupport::VirtualTimeTest {
 protected:
  void TearDown() override {
    platform::Settings::instance().clear();
    testsupport::VirtualTimeTest::TearDown();
  }

  // Steps virtual time (timers fire) in frames.
  void advance(double ms) { platform::Loop::instance().advanceBy(ms, 100); }

  // Connects sock to server and waits for the connect event.
  void open(core::net::BinarySocketNet& sock, testnet::TcpTestServer& server) {
    if (sock.port() != server.port()) sock.connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.acceptWithin());
    ASSERT_TRUE(testnet::pumpUntil([&] { return sock.status(); }));
  }

  // Sends a sentinel frame and waits for it, so everything sent before has been handled.
  void settle(testnet::TcpTestServer& server, BusRecorder& rec) {
    const int before = rec.count("09999");
    server.send(testnet::serverFrame("09999", "{}"));
    ASSERT_TRUE(testnet::pumpUntil([&] { return rec.count("09999") > before; }));
    rec.lines.pop_back();
  }
};

}  // namespace nettest
