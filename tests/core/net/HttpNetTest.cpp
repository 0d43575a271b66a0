/*
 * Drives HttpNet and StartNet against a loopback HTTP server and checks what the server saw and
 * which results came back. Two kinds of time are in play: requests travel in real time, so the
 * tests pump the loop until a condition holds, while retry waits run on the virtual clock and pass
 * only when a test calls advance. A retry therefore needs both steps in turn: pump until the
 * failure is counted, then advance the clock. The server's handlers and the tests share the hit
 * counter, the failure limit and the gate, which is why these are safe to touch from several
 * threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "SocketFixture.h"
#include "core/net/HttpNet.h"
#include "core/net/StartNet.h"
#include "support/net/HttpTestServer.h"

using core::net::HttpNet;
using core::net::HttpNetResult;
using core::net::StartNet;
using nettest::BusRecorder;
using testnet::pumpUntil;

namespace {
// Answers /echo with what it saw; /flaky fails (500) its first `failFirst` hits.
struct Server {
  testnet::HttpTestServer http;
  std::mutex m;
  std::string seen;
  std::atomic<int> hits{0};
  std::atomic<int> failFirst{0};
  testnet::Gate gate;
  // The gate opens first, because a /slow handler may still be waiting in it when the server is
  // told to stop. The stop is explicit because http is the first member and so is destroyed last:
  // without it a handler could still use the gate, the text or the mutex after they are gone.
  ~Server() {
    gate.release();
    http.stop();
  }
  Server() {
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
      // httplib serves requests from its own threads, so the shared text is built and copied into
      // the response under the lock.
      std::lock_guard<std::mutex> lock(m);
      seen = req.method + " ";
      // httplib keeps the parameters in a multimap sorted by name, so the text is in name order
      // whatever order was sent, and a name that arrived twice would show twice.
      for (const auto& [k, v] : req.params) seen += k + "=" + v + ";";
      seen += " accept=" + req.get_header_value("Accept");
      res.set_content(seen, "text/plain");
    };
    http.server().Get("/echo", echo);
    http.server().Post("/echo", echo);
    auto flaky = [this](const httplib::Request&, httplib::Response& res) {
      // Both methods share one counter. With failFirst at 2, hits 1 and 2 get a 500 and hit 3 gets
      // "ok"; with the default 0 the first hit already succeeds.
      if (++hits <= failFirst) {
        res.status = 500;
        return;
      }
      res.set_content("ok", "text/plain");
    };
    http.server().Get("/flaky", flaky);
    http.server().Post("/flaky", flaky);
    http.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      gate.wait();
      res.set_content("slow", "text/plain");
    });
    http.start();
  }
};

// Keeps a copy of each result in order of arrival, so a test can check both the content and that
// no second result followed.
struct Results : platform::HasLife {
  std::vector<HttpNetResult> got;
  platform::Callback<const HttpNetResult&> cb() {
    return platform::Callback<const HttpNetResult&>::bound(this, "r", [this](const HttpNetResult& r) { got.push_back(r); });
  }
};
}  // namespace

class HttpNetTest : public nettest::SocketTest {
 protected:
  // Each test gets its own server, so the hit count starts at 0 and the gate starts closed.
  Server server;
};

TEST_F(HttpNetTest, GetAndPostCarryThePairsWithTheLastValueOfARepeatedName) {
  struct Case {
    const char* method;
    const char* pairs;
    const char* seen;
  } cases[] = {
      {"GET", "t=123", "GET t=123;"},
      {"POST", "a=1&b=2&a=3", "POST a=3;b=2;"},
      {"GET", "a=1&b=2&a=3", "GET a=3;b=2;"},
      // Values are percent-encoded on the way: JSON survives a query.
      {"GET", "request_data={\"passport\":\"a b\",\"pwd\":\"%\"}", "GET request_data={\"passport\":\"a b\",\"pwd\":\"%\"};"},
  };
  for (const auto& c : cases) {
    HttpNet net(server.http.url("/echo"), c.method);
    Results r;
    net.onResult.add(r.cb());
    net.addHeader("Accept", "application/json");
    net.sendMsg(c.pairs);
    ASSERT_TRUE(pumpUntil([&] { return !r.got.empty(); })) << c.pairs;
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_TRUE(r.got[0].status);
    EXPECT_EQ(r.got[0].type, "httpnet_request_result");
    EXPECT_EQ(r.got[0].data, std::string(c.seen) + " accept=application/json") << c.pairs;
  }
}

// The /flaky address is used because it counts hits. Both ways of giving no text are tried, then
// real time passes for a request to arrive and virtual time for a retry timer to fire.
TEST_F(HttpNetTest, TheEmptyTextSendsNothing) {
  HttpNet net(server.http.url("/flaky"));
  Results r;
  net.onResult.add(r.cb());
  net.sendMsg("");
  net.sendMsg();
  testnet::pumpFor(50);
  advance(5000);
  EXPECT_EQ(server.hits, 0);
  EXPECT_TRUE(r.got.empty());
}

TEST_F(HttpNetTest, TwoFailuresThenSuccessGiveOneResultAfterTwoRetriesOneSecondApart) {
  server.failFirst = 2;
  HttpNet net(server.http.url("/flaky"), "GET");
  Results r;
  net.onResult.add(r.cb());
  net.sendMsg("x=1");
  // tryTimes counts failures. Round 1 waits for failure 1 with one hit made, and the full second
  // brings hit 2; round 2 does the same and brings hit 3, which succeeds. The count therefore ends
  // at 2, not 3.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    ASSERT_TRUE(pumpUntil([&] { return net.tryTimes() == attempt; }));
    // 900 ms leaves the timer 100 ms short. The short pump gives a retry sent too early the time
    // to reach the server before the hits are compared.
    advance(900);
    testnet::pumpFor(20);
    EXPECT_EQ(server.hits, attempt) << "retried before its second";
    advance(100);
    ASSERT_TRUE(pumpUntil([&] { return server.hits == attempt + 1; }));
  }
  ASSERT_TRUE(pumpUntil([&] { return !r.got.empty(); }));
  ASSERT_EQ(r.got.size(), 1u);
  EXPECT_TRUE(r.got[0].status);
  EXPECT_EQ(r.got[0].data, "ok");
  EXPECT_EQ(net.tryTimes(), 2);
}

TEST_F(HttpNetTest, FourFailuresGiveOneResultWithStatusFalse) {
  server.failFirst = 100;
  HttpNet net(server.http.url("/flaky"));
  Results r;
  net.onResult.add(r.cb());
  net.sendMsg("x=1");
  // Each round notes the count, waits for the next failure and lets the one-second wait pass. The
  // fourth failure delivers the result and ends the loop; the limit of 10 stops a client that
  // would retry for ever.
  for (int i = 0; i < 10 && r.got.empty(); ++i) {
    const int tries = net.tryTimes();
    ASSERT_TRUE(pumpUntil([&] { return net.tryTimes() > tries; }));
    advance(1000);
  }
  ASSERT_EQ(r.got.size(), 1u);
  EXPECT_FALSE(r.got[0].status);
  EXPECT_TRUE(r.got[0].data.empty());
  EXPECT_EQ(server.hits, 4);
  // Five more virtual seconds would fire any retry still waiting, so unchanged counts show that
  // the request has ended.
  advance(5000);
  testnet::pumpFor(50);
  EXPECT_EQ(server.hits, 4);
  EXPECT_EQ(r.got.size(), 1u);
}

// No server answers on this port, so there is no HTTP status at all, yet the count runs to 4 just
// as it does for replies of 500.
TEST_F(HttpNetTest, ARefusedConnectionTakesTheRetryRoad) {
  HttpNet net("http://127.0.0.1:" + std::to_string(testnet::unusedPort()) + "/x");
  Results r;
  net.onResult.add(r.cb());
  net.sendMsg("a=1");
  for (int i = 0; i < 10 && r.got.empty(); ++i) {
    const int tries = net.tryTimes();
    ASSERT_TRUE(pumpUntil([&] { return net.tryTimes() > tries; }));
    advance(1000);
  }
  ASSERT_EQ(r.got.size(), 1u);
  EXPECT_FALSE(r.got[0].status);
  EXPECT_EQ(net.tryTimes(), 4);
}

// The scheme rule refuses the same address every time: one try, one final result, no timer.
TEST_F(HttpNetTest, AnAddressRefusedByItsSchemeIsTriedOnceAndFailsFinally) {
  const std::string redirect = server.http.url("/to-file");
  server.http.server().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/hostname");
  });
  // The first two addresses carry a refused scheme themselves. The third starts as http and
  // reaches the file scheme only through the server's redirect, so the rule has to hold for
  // redirect targets too.
  for (const std::string& url : {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1:1/x"), redirect}) {
    SCOPED_TRACE(url);
    HttpNet net(url, "GET");
    Results r;
    net.onResult.add(r.cb());
    net.sendMsg("a=1");
    ASSERT_TRUE(pumpUntil([&] { return !r.got.empty(); }));
    EXPECT_FALSE(r.got[0].status);
    EXPECT_TRUE(r.got[0].final);
    // Long enough for several one-second retries, so a count that stays at 1 shows that no timer
    // was set.
    advance(5000);
    testnet::pumpFor(50);
    EXPECT_EQ(net.tryTimes(), 1);
    EXPECT_EQ(r.got.size(), 1u);
  }
}

TEST_F(HttpNetTest, AnyFormatButTextGivesTheRawBytes) {
  HttpNet net(server.http.url("/echo"), "GET", "binary");
  Results r;
  net.onResult.add(r.cb());
  net.sendMsg("k=v");
  ASSERT_TRUE(pumpUntil([&] { return !r.got.empty(); }));
  const std::string want = "GET k=v; accept=*/*";
  EXPECT_EQ(r.got[0].bytes(), std::vector<std::uint8_t>(want.begin(), want.end()));
}

TEST_F(HttpNetTest, AResultHandlerMayReleaseTheRequest) {
  auto net = std::make_unique<HttpNet>(server.http.url("/echo"), "GET");
  bool got = false;
  net->onResult.add(platform::Callback<const HttpNetResult&>::anonymous([&](const HttpNetResult&) {
    // The flag is set before the reset because the reset destroys the object that is calling this
    // handler. The pump at the end of the test lets leftover work of the released request run.
    got = true;
    net.reset();
  }));
  net->sendMsg("a=1");
  ASSERT_TRUE(pumpUntil([&] { return got; }));
  EXPECT_EQ(net, nullptr);
  testnet::pumpFor(20);
}

TEST_F(HttpNetTest, StartNetFailureHidesTheLoadingBarAndDispatchesNetErrorOnce) {
  int hides = 0;
  // The hider is static and captures a local counter, so the test must clear it before it returns.
  StartNet::setLoadingBarHider(platform::Callback<>::anonymous([&] { ++hides; }));
  BusRecorder rec{{"net_error"}};
  auto req = StartNet::getinstance().load("http://127.0.0.1:" + std::to_string(testnet::unusedPort()) + "/serverList.php?ver=1.0.2");
  bool completed = false;
  req->onComplete.add(platform::Callback<>::anonymous([&] { completed = true; }));
  ASSERT_TRUE(pumpUntil([&] { return rec.count("net_error") == 1; }));
  // Twenty virtual seconds give a late retry or a second report the chance to show; the recorded
  // lines and the hide count must stay at one.
  advance(20000);
  testnet::pumpFor(50);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"net_error"});
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(completed);
  StartNet::setLoadingBarHider({});
}

TEST_F(HttpNetTest, StartNetGivesEachRequestItsOwnCompletion) {
  // The first request hangs in the gate while the second is loaded and completes. Only then is the
  // gate opened, so the first reply arrives late and must reach neither listener.
  auto first = StartNet::getinstance().load(server.http.url("/slow"));
  auto second = StartNet::getinstance().load(server.http.url("/echo"), "GET", {{"ver", "1.0.2"}});
  int firstDone = 0, secondDone = 0;
  first->onComplete.add(platform::Callback<>::anonymous([&] { ++firstDone; }));
  second->onComplete.add(platform::Callback<>::anonymous([&] { ++secondDone; }));
  ASSERT_TRUE(pumpUntil([&] { return secondDone == 1; }));
  EXPECT_EQ(second->data(), "GET ver=1.0.2; accept=*/*");
  server.gate.release();
  testnet::pumpFor(100);
  EXPECT_EQ(firstDone, 0);  // abandoned: it never hears the later request's completion
  EXPECT_EQ(secondDone, 1);
  EXPECT_FALSE(StartNet::getinstance().busy());
}
