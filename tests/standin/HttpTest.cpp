// The account host: server list, passport gateway, configuration archive, and nothing else.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <set>

#include "platform/value/Json.h"
#include "standin/Accounts.h"
#include "standin/ConfigArchive.h"
#include "standin/Frames.h"
#include "support/standin/HttpGet.h"
#include "support/standin/RawGameClient.h"
#include "support/standin/StandinHarness.h"

using platform::Value;
using standin::LogEntry;
using standin::support::httpGet;
using standin::support::StandinHarness;
using standin::support::StandinTest;

namespace {

// Percent-encodes text for use in a query string. curl_easy_escape returns a buffer that curl
// owns, so the text is copied out before curl_free releases it; a null result becomes an empty
// string, and curl_free accepts null.
std::string escape(const std::string& s) {
  char* e = curl_easy_escape(nullptr, s.c_str(), static_cast<int>(s.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

// Builds the request target for one gateway act. Act 1 takes no input, so it goes out without
// request_data; other acts carry a JSON object with the passport and the MD5 hex of the password.
// Callers therefore pass the password as plain text and must not hash it themselves.
std::string gateway(int act, const std::string& passport = "", const std::string& password = "") {
  std::string q = "/gateway.php?mod=1&act=" + std::to_string(act);
  if (act != 1) {
    Value data = Value::object({{"passport", passport}, {"password", standin::md5Hex(password)}});
    q += "&request_data=" + escape(platform::json::stringify(data));
  }
  return q;
}

}  // namespace

class AccountHost : public StandinTest {};

TEST_F(AccountHost, ServerListPointsBackAtTheStandin) {
  auto r = httpGet(standin().url("/serverList.php?ver=1.0.2"));
  ASSERT_EQ(r.status, 200);
  auto list = platform::json::parse(r.body);
  // This has to stop the test on failure, as does the size check below, because the following
  // lines read element 0.
  ASSERT_TRUE(list.ok && list.value.isArray());
  ASSERT_GE(list.value.size(), 1u);
  Value first = list.value[0];
  for (const char* k : {"unique_id", "server_name", "ip", "port", "alipay_url", "baseVersion", "baseUrl"})
    EXPECT_TRUE(first.has(k)) << k;
  EXPECT_EQ(first["ip"].toText(), "127.0.0.1");
  // The expected port and base URL are asked of the running instance, not written as literals, so
  // the test holds whatever ports it was given.
  EXPECT_EQ(first["port"].toInt(), standin().gamePort());
  EXPECT_EQ(first["baseUrl"].toText(), standin().url("/config.zip"));
  auto logged = standin()->log().matching([](const LogEntry& e) { return e.kind == LogEntry::Kind::Http; });
  // The one httpGet above accounts for the single entry. A further request placed before this
  // point would change the count.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].id, "serverList");
  EXPECT_EQ(logged[0].request["ver"].toText(), "1.0.2");
}

TEST_F(AccountHost, TheArchiveHoldsADataFolderAndTablesOneToThirtyFive) {
  auto r = httpGet(standin().url("/config.zip?t=1234"));
  ASSERT_EQ(r.status, 200);
  auto entries = standin::readZipEntries(r.body);
  ASSERT_TRUE(entries);
  // One folder entry plus 35 tables makes 36. The folder must come first, which is why the loop
  // below starts at index 1.
  ASSERT_EQ(entries->size(), 36u);
  EXPECT_EQ(entries->front().first, "data/");
  std::set<int> types;
  for (std::size_t i = 1; i < entries->size(); ++i) {
    const auto& [name, content] = (*entries)[i];
    SCOPED_TRACE(name);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the result is 0 or npos.
    EXPECT_EQ(name.rfind("data/", 0), 0u);
    auto msg = platform::json::parse(content);
    ASSERT_TRUE(msg.ok);
    EXPECT_TRUE(msg.value["data"]["table"].isArray());
    types.insert(msg.value["data"]["table_type"].toInt());
  }
  // 35 distinct integers whose smallest is 1 and largest is 35 must be exactly 1 to 35. If two
  // tables shared a type, the set would shrink to 34 and this would fail, even though the archive
  // still had 36 entries.
  EXPECT_EQ(types.size(), 35u);
  EXPECT_EQ(*types.begin(), 1);
  EXPECT_EQ(*types.rbegin(), 35);
}

TEST_F(AccountHost, PathsOutsideTheRoutesAre404) {
  const char* targets[] = {
      "/",
      "/index.html",
      "/../CMakeLists.txt",
      "/%2e%2e/%2e%2e/%2e%2e/CMakeLists.txt",
      "/default/accounts.json",
      "/fixtures/default/socket/02001.json",
      "/config.zip/../default/accounts.json",
      "/serverList.php/../../../../etc/passwd",
      "/tables/t01_hero_skill.json",
      "//etc/passwd",
  };
  for (const char* t : targets) {
    // These targets must reach the server as written. A URL library such as libcurl folds dot
    // segments by default, which would turn "/../CMakeLists.txt" into "/CMakeLists.txt" before it
    // was sent.
    auto r = standin::support::rawHttpGet(standin().httpPort(), t);
    EXPECT_EQ(r.status, 404) << t;
    // Guards the text of the refusal as well as its status: a 404 page that repeated the target
    // "/default/accounts.json" would fail here too.
    EXPECT_EQ(r.body.find("accounts"), std::string::npos) << t;
  }
  // The routes answer GET only.
  EXPECT_EQ(standin::support::httpPost(standin().url("/serverList.php"), "x").status, 404);
}

TEST_F(AccountHost, PassportGatewayRoads) {
  // Login of the fixture account, with request_data percent-encoded as the client sends it.
  auto ok = httpGet(standin().url(
      "/gateway.php?mod=1&act=3&request_data=%7B%22passport%22%3A%22u1001%22%2C%22password%22%3A%22"
      "e99a18c428cb38d5f260853678922e03%22%7D"));
  ASSERT_EQ(ok.status, 200);
  auto v = platform::json::parse(ok.body).value;
  EXPECT_EQ(v["auth_key"].toText(), "K1");
  // Success may be reported either with an empty err or with no err at all; both are accepted.
  EXPECT_TRUE(v["err"].toText().empty() || v["err"].isUndefined());

  // The target is a std::string because gateway() returns a temporary; a const char* taken from it
  // would dangle once the row was built.
  struct Refusal {
    const char* name;
    std::string target;
    const char* msg;
  };
  const Refusal refusals[] = {
      {"wrong password", gateway(3, "u1001", "nope"), "密码错误"},
      {"unknown account", gateway(3, "nobody", "abc123"), "账号不存在"},
      {"taken passport", gateway(2, "u1001", "x"), "账号已存在"},
      {"request_data not JSON", "/gateway.php?mod=1&act=3&request_data=%7Bbroken", "参数错误"},
      {"unknown act", "/gateway.php?mod=1&act=9", "参数错误"},
  };
  for (const auto& rf : refusals) {
    SCOPED_TRACE(rf.name);
    auto r = httpGet(standin().url(rf.target));
    // A refused request still answers 200. The failure is carried in err and msg of the body, so
    // the status alone does not tell a refusal from a success.
    ASSERT_EQ(r.status, 200);
    auto body = platform::json::parse(r.body).value;
    EXPECT_FALSE(body["err"].toText().empty());
    EXPECT_EQ(body["msg"].toText(), rf.msg);
    EXPECT_FALSE(body.has("auth_key"));
  }

  // Registration, then login with the new account.
  auto reg = platform::json::parse(httpGet(standin().url(gateway(2, "newbie", "s3cret"))).body).value;
  EXPECT_FALSE(reg["err"].truthy());
  // Both requests pass the same plain password through gateway(), so registration and login carry
  // the same hash.
  auto in = platform::json::parse(httpGet(standin().url(gateway(3, "newbie", "s3cret"))).body).value;
  EXPECT_FALSE(in["auth_key"].toText().empty());
}

TEST_F(AccountHost, QuickRegistrationGivesAnAccountThatLogsInWithoutRole) {
  auto quick = platform::json::parse(httpGet(standin().url(gateway(1))).body).value;
  const std::string passport = quick["passport"].toText();
  const std::string password = quick["password"].toText();
  ASSERT_FALSE(passport.empty());
  ASSERT_FALSE(password.empty());
  auto quick2 = platform::json::parse(httpGet(standin().url(gateway(1))).body).value;
  // Two registrations in a row must not hand out the same passport.
  EXPECT_NE(quick2["passport"].toText(), passport);

  // The password from the quick reply is hashed by gateway() on its way back, so this login works
  // only if the reply held the plain text and not the hash.
  auto in = platform::json::parse(httpGet(standin().url(gateway(3, passport, password))).body).value;
  const std::string key = in["auth_key"].toText();
  ASSERT_FALSE(key.empty());

  standin::support::RawGameClient c;
  ASSERT_TRUE(c.connect(standin().gamePort()));
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, Value::object({{"mod", 2}, {"act", 1}, {"passport", passport},
                                                              {"auth_key", key}, {"tokenID", ""}})));
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  // A reg of 1 marks an account that has no role yet; after a role is created the same login
  // reports 0.
  EXPECT_EQ(f->value["data"]["reg"].toInt(), 1);
}

TEST_F(AccountHost, QueuedHttpRepliesComeFirst) {
  // The id names the route and the act, so this reply waits for a login (act 3) and leaves the
  // serverList request alone. Each queued reply is used once: the first login gets the 500, the
  // second gets the normal answer with K1.
  standin()->queueHttp("gateway.3", 500, "");
  standin()->queueHttp("serverList", 200, R"({"data":{"info":"更新","url":"http://127.0.0.1/u"}})");
  EXPECT_EQ(httpGet(standin().url(gateway(3, "u1001", "abc123"))).status, 500);
  EXPECT_EQ(platform::json::parse(httpGet(standin().url(gateway(3, "u1001", "abc123"))).body).value["auth_key"].toText(),
            "K1");
  auto forced = platform::json::parse(httpGet(standin().url("/serverList.php?ver=1.0.2")).body).value;
  EXPECT_EQ(forced["data"]["info"].toText(), "更新");
  // The forced reply was an object and the normal list is an array, so the type shows that the
  // queue has run out.
  EXPECT_TRUE(platform::json::parse(httpGet(standin().url("/serverList.php?ver=1.0.2")).body).value.isArray());
}

TEST(AccountHostScenario, ForcedUpdateScenarioServesTheUpdateReply) {
  // The scenario is chosen when the harness is constructed, so this test builds its own in place
  // of the shared fixture class.
  StandinHarness s("force_update");
  ASSERT_TRUE(s.running());
  auto v = platform::json::parse(httpGet(s.url("/serverList.php?ver=1.0.2")).body).value;
  EXPECT_FALSE(v["data"]["info"].toText().empty());
  EXPECT_FALSE(v["data"]["url"].toText().empty());
}
