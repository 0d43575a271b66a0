/*
 * Runs HttpRequest against a local HTTP server and checks the URL encoding helpers it sits beside.
 * A test attaches its handlers, sets the address and variables, calls load(), and then pumps until
 * a completion or an error has arrived. The server answers on its own threads, so what it records
 * is guarded by a mutex, and a gate lets a test hold a reply back. Body cap and idle timeout come
 * from the shared Settings, so tests that change them clear them at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "support/net/HttpTestServer.h"
#include "support/net/Loopback.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEncode.h"
#include "platform/settings/Settings.h"

using platform::Callback;
using platform::net::HttpRequest;
using testnet::HttpTestServer;
using testnet::pumpUntil;

namespace {
// Counts what a request reports. The handlers keep a pointer to this object, so it must stay where
// it is for as long as the request can still deliver.
struct Outcome {
  int completes = 0, errors = 0;
  std::string error;
  void attach(HttpRequest& r) {
    r.onComplete.add(Callback<>::bound(this, "ok", [this] { ++completes; }));
    r.onIoError.add(Callback<const std::string&>::bound(this, "err", [this](const std::string& e) {
      ++errors;
      error = e;
    }));
  }
  // True after either result, so a wait also ends on a failure; the tests then check the counts to
  // see which one came.
  bool done() const { return completes + errors > 0; }
};

// Echoes what the server saw: method, query and form params, body and a header.
struct EchoServer {
  HttpTestServer http;
  std::mutex m;
  std::string lastParams, lastBody, lastHeader, lastContentType, lastTarget;
  testnet::Gate gate;
  // The gate opens first, because a /slow handler may still be waiting on it when the server
  // stops. The server stops here, before the members are destroyed, because its handlers use the
  // mutex, the strings and the gate, which are declared after it and so go first.
  ~EchoServer() {
    gate.release();
    http.stop();
  }
  EchoServer() {
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      // This runs on a server thread while the test owns the fields, hence the lock.
      std::lock_guard<std::mutex> lock(m);
      lastParams.clear();
      // The parameters come sorted by name and already decoded, whatever order the client sent
      // them in.
      for (const auto& [k, v] : req.params) lastParams += k + "=" + v + ";";
      lastBody = req.body;
      lastTarget = req.target;
      lastHeader = req.get_header_value("Accept");
      lastContentType = req.get_header_value("Content-Type");
      res.set_content(req.method + ":" + lastParams, "text/plain");
    };
    http.server().Get("/echo", record);
    http.server().Post("/echo", record);
    http.server().Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\x00\x01\xff\x7f", 4), "application/octet-stream");
    });
    http.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    http.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the reply until a test or the destructor opens the gate.
      gate.wait();
      res.set_content("late", "text/plain");
    });
    http.start();
  }
};
}  // namespace

TEST(UrlEncode, EncodesEverythingButUnreservedCharacters) {
  EXPECT_EQ(platform::net::percentEncode("aZ09-_.~"), "aZ09-_.~");
  EXPECT_EQ(platform::net::percentEncode("a b&c=d/{\"k\":1}"), "a%20b%26c%3Dd%2F%7B%22k%22%3A1%7D");
  EXPECT_EQ(platform::net::percentEncode("宝"), "%E5%AE%9D");
  // A space becomes %20 here, not a plus sign.
  EXPECT_EQ(platform::net::formEncode({{"a", "1"}, {"b c", "&"}}), "a=1&b%20c=%26");
  EXPECT_EQ(platform::net::appendQuery("http://h/p", "a=1"), "http://h/p?a=1");
  EXPECT_EQ(platform::net::appendQuery("http://h/p?x=2", "a=1"), "http://h/p?x=2&a=1");
  // A bare question mark at the end already opens the query, so no & is added.
  EXPECT_EQ(platform::net::appendQuery("http://h/p?", "a=1"), "http://h/p?a=1");
  EXPECT_EQ(platform::net::withoutQuery("http://h/p?request_data=secret#f"), "http://h/p");
}

TEST(HttpRequest, GetCarriesVariablesInTheQueryAndKeepsUrlQuery) {
  EchoServer s;
  HttpRequest r;
  Outcome o;
  o.attach(r);
  r.setUrl(s.http.url("/echo?ver=1.0.2"));
  r.setMethod("GET");
  r.setVariable("t", "123");
  r.setVariable("q", "a b&c");
  ASSERT_TRUE(r.load());
  ASSERT_TRUE(pumpUntil([&] { return o.done(); }));
  ASSERT_EQ(o.completes, 1) << o.error;
  EXPECT_EQ(r.status(), 200);
  // The address's own ver and the two variables arrive together. The server sorts them, so q comes
  // first though it was set last, and "a b&c" shows that the & was escaped on the way.
  EXPECT_EQ(r.data(), "GET:q=a b&c;t=123;ver=1.0.2;");
}

TEST(HttpRequest, PostSendsAFormBodyAndHeaders) {
  EchoServer s;
  HttpRequest r;
  Outcome o;
  o.attach(r);
  r.setUrl(s.http.url("/echo"));
  r.setMethod("POST");
  r.addHeader("Accept", "application/json");
  r.setVariable("a", "1");
  r.setVariable("b", "2");
  // Setting a name again replaces its value, so the body holds a=3 once and no a=1.
  r.setVariable("a", "3");
  ASSERT_TRUE(r.load());
  ASSERT_TRUE(pumpUntil([&] { return o.done(); }));
  ASSERT_EQ(o.completes, 1) << o.error;
  // The fields were written on a server thread, so they are read under the same lock.
  std::lock_guard<std::mutex> lock(s.m);
  EXPECT_EQ(s.lastBody, "a=3&b=2");
  EXPECT_EQ(s.lastParams, "a=3;b=2;");
  EXPECT_EQ(s.lastHeader, "application/json");
  EXPECT_EQ(s.lastContentType, "application/x-www-form-urlencoded");
}

TEST(HttpRequest, BinaryBodiesKeepEveryByte) {
  EchoServer s;
  HttpRequest r;
  Outcome o;
  o.attach(r);
  r.setUrl(s.http.url("/bytes"));
  r.setFormat(HttpRequest::Format::Binary);
  ASSERT_TRUE(r.load());
  ASSERT_TRUE(pumpUntil([&] { return o.done(); }));
  ASSERT_EQ(o.completes, 1);
  // The body starts with a zero byte and holds 0xff, so handling it as C text would lose or change
  // bytes.
  EXPECT_EQ(r.bytes(), (std::vector<std::uint8_t>{0x00, 0x01, 0xff, 0x7f}));
}

TEST(HttpRequest, FailuresComeAsIoErrors) {
  EchoServer s;
  struct Case {
    // Three different failures: an error status from a live server, a port where nothing listens,
    // and an unknown scheme.
    std::string url;
  } cases[] = {{s.http.url("/missing")},
               {"http://127.0.0.1:" + std::to_string(testnet::unusedPort()) + "/x"},
               {"nosuchscheme://x/"}};
  for (const auto& c : cases) {
    HttpRequest r;
    Outcome o;
    o.attach(r);
    r.setUrl(c.url);
    // load() still returns true for these; the failure comes later through the error handler,
    // unlike a request with no address, which load() refuses at once.
    ASSERT_TRUE(r.load()) << c.url;
    ASSERT_TRUE(pumpUntil([&] { return o.done(); })) << c.url;
    EXPECT_EQ(o.errors, 1) << c.url;
    EXPECT_EQ(o.completes, 0) << c.url;
    EXPECT_TRUE(r.data().empty());
  }
}

TEST(HttpRequest, ARequestWithoutAddressIsRefusedAtOnce) {
  HttpRequest r;
  EXPECT_FALSE(r.load());
  EXPECT_FALSE(r.running());
}

TEST(HttpRequest, CancelAndDestructionSilenceTheRequest) {
  EchoServer s;
  Outcome o;
  {
    // This request is destroyed at the end of the block while the server is still holding its
    // reply.
    HttpRequest r;
    o.attach(r);
    r.setUrl(s.http.url("/slow"));
    ASSERT_TRUE(r.load());
    // Pumping for a moment gives the request time to get under way before it is destroyed.
    testnet::pumpFor(20);
  }
  HttpRequest r2;
  o.attach(r2);
  r2.setUrl(s.http.url("/slow"));
  ASSERT_TRUE(r2.load());
  r2.cancel();
  EXPECT_FALSE(r2.running());
  // The replies are let go only after one request is destroyed and the other cancelled. Pumping
  // afterwards gives a late result the chance to show itself in the counts.
  s.gate.release();
  testnet::pumpFor(100);
  EXPECT_FALSE(o.done());
}

TEST(HttpRequest, ANewLoadFromInsideTheCompletionHandlerRuns) {
  EchoServer s;
  HttpRequest r;
  int completes = 0;
  r.onComplete.add(Callback<>::anonymous([&] {
    // The handler loads the same object again, so the first load must already count as finished
    // when it is called. The test for 1 keeps the second completion from starting a third.
    if (++completes == 1) r.load();
  }));
  r.setUrl(s.http.url("/echo"));
  ASSERT_TRUE(r.load());
  ASSERT_TRUE(pumpUntil([&] { return completes == 2; }));
}

TEST(HttpRequest, ABodyOverTheCapIsAnIoError) {
  // The cap has to be in place before load(). A body of exactly 1000 bytes passes, and one of 5000
  // becomes an error that leaves no partial data behind.
  platform::Settings::instance().set("net.http_body_cap", 1000);
  HttpTestServer http;
  http.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(5000, 'b'), "text/plain");
  });
  http.server().Get("/fits", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(1000, 'b'), "text/plain");
  });
  http.start();
  for (const auto& [path, ok] : {std::pair{"/big", false}, std::pair{"/fits", true}}) {
    HttpRequest r;
    Outcome o;
    o.attach(r);
    r.setUrl(http.url(path));
    ASSERT_TRUE(r.load());
    ASSERT_TRUE(pumpUntil([&] { return o.done(); }));
    EXPECT_EQ(o.completes, ok ? 1 : 0) << path;
    EXPECT_EQ(r.data().size(), ok ? 1000u : 0u) << path;
  }
  platform::Settings::instance().clear();
}

TEST(HttpRequest, AServerThatStallsEndsInAnIoErrorAfterTheIdleTimeout) {
  platform::Settings::instance().set("net.http_idle_timeout_s", 1);
  EchoServer s;
  HttpRequest r;
  Outcome o;
  o.attach(r);
  r.setUrl(s.http.url("/slow"));  // held on the gate: no byte comes
  ASSERT_TRUE(r.load());
  // The wait must be longer than the one-second idle timeout set above, since nothing opens the
  // gate before the test ends.
  ASSERT_TRUE(pumpUntil([&] { return o.done(); }, 5000));
  EXPECT_EQ(o.errors, 1);
  platform::Settings::instance().clear();
}

// Only http and https leave the client: a local file behind any other address stays unread.
TEST(HttpRequest, AddressesOtherThanHttpAndHttpsFailWithNothingRead) {
  // The file really exists with known content, so an empty result means that the address was
  // refused, not that the file was missing.
  const std::string secret = ::testing::TempDir() + "jh_http_scheme_secret.txt";
  {
    std::FILE* f = std::fopen(secret.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("local secret", f);
    std::fclose(f);
  }
  HttpTestServer http;
  // With the two redirects the first address is plain http, so the rule has to hold for the
  // redirect's target as well.
  http.server().Get("/to-file", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file://" + secret);
  });
  http.server().Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("ftp://127.0.0.1/x");
  });
  http.start();
  // The file address is also tried in capitals and without slashes, so matching one spelling of
  // the scheme would not be enough.
  const std::string cases[] = {"file://" + secret, "FILE://" + secret, "file:" + secret,
                               "ftp://127.0.0.1:1/x", "gopher://127.0.0.1:1/x", "dict://127.0.0.1:1/x",
                               http.url("/to-file"), http.url("/to-ftp")};
  for (const auto& url : cases) {
    HttpRequest r;
    Outcome o;
    o.attach(r);
    r.setUrl(url);
    ASSERT_TRUE(r.load()) << url;
    ASSERT_TRUE(pumpUntil([&] { return o.done(); })) << url;
    EXPECT_EQ(o.errors, 1) << url;
    EXPECT_EQ(o.completes, 0) << url;
    EXPECT_TRUE(r.data().empty()) << url;
  }
  std::remove(secret.c_str());
}

TEST(HttpRequest, AnAddressWithoutSchemeIsHttp) {
  EchoServer s;
  HttpRequest r;
  Outcome o;
  o.attach(r);
  const std::string url = s.http.url("/echo");
  // Skips past "://", so only host, port and path are left.
  r.setUrl(url.substr(url.find("://") + 3));
  ASSERT_TRUE(r.load());
  ASSERT_TRUE(pumpUntil([&] { return o.done(); }));
  EXPECT_EQ(o.completes, 1);
}
