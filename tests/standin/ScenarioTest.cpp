// Fixture scenarios: a scenario overrides some replies and inherits the rest.
#include <gtest/gtest.h>

#include "platform/value/Json.h"
#include "standin/FixtureStore.h"
#include "standin/Frames.h"
#include "support/standin/RawGameClient.h"
#include "support/standin/StandinHarness.h"

using platform::Value;
using standin::support::RawGameClient;
using standin::support::StandinHarness;

namespace {

Value req(int mod, int act) { return Value::object({{"mod", mod}, {"act", act}}); }

Value loginReq() {
  return Value::object({{"mod", 2}, {"act", 1}, {"passport", "u1001"}, {"auth_key", "K1"}, {"tokenID", ""}});
}

// Reads a fixture straight from the folder compiled in as JH_STANDIN_FIXTURES, to compare with
// what came over the wire. A missing file fails the test and yields an empty string.
std::string fixture(const std::string& rel) {
  auto f = standin::readWholeFile(std::filesystem::path(JH_STANDIN_FIXTURES) / rel);
  EXPECT_TRUE(f) << rel;
  return f.value_or("");
}

// Bodies of the login reply and of the given requests, in order.
std::vector<std::string> play(StandinHarness& s, const std::vector<Value>& requests) {
  std::vector<std::string> bodies;
  RawGameClient c;
  EXPECT_TRUE(c.connect(s.gamePort()));
  c.sendCoded(standin::kLoginCode, loginReq());
  auto f = c.readFrame();
  bodies.push_back(f ? f->body : "<none>");
  for (const auto& r : requests) {
    c.sendPlain(r);
    f = c.readFrame();
    bodies.push_back(f ? f->body : "<none>");
  }
  return bodies;
}

}  // namespace

TEST(Scenario, AFixtureWithoutDataArrivesByteForByte) {
  StandinHarness s("stamina_top_level");
  ASSERT_TRUE(s.running());
  auto bodies = play(s, {req(2, 8)});
  // Compared as raw text before parsing, because a reply that was parsed and written out again
  // could differ in spacing or key order.
  EXPECT_EQ(bodies[1], fixture("stamina_top_level/socket/02008.json"));
  auto v = platform::json::parse(bodies[1]).value;
  EXPECT_FALSE(v.has("data"));
  EXPECT_EQ(v["need_time"].toInt(), 45);
}

TEST(Scenario, ASecondScenarioChangesOnlyTheRole) {
  // The role request comes first, so its answer is at index 1, the one index the comparison loop
  // leaves out. The login reply at index 0 is compared along with the rest.
  const std::vector<Value> chain = {req(2, 6), req(6, 2), req(3, 2), req(3, 20), req(2, 8), req(6, 54)};
  StandinHarness base;
  StandinHarness other("level30");
  ASSERT_TRUE(base.running() && other.running());
  auto a = play(base, chain);
  auto b = play(other, chain);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(platform::json::parse(a[1]).value["data"]["level"].toInt(), 12);
  EXPECT_EQ(platform::json::parse(b[1]).value["data"]["level"].toInt(), 30);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i == 1) continue;
    EXPECT_EQ(a[i], b[i]) << "reply " << i;
  }
}

TEST(Scenario, SwitchingScenarioAtRunTime) {
  StandinHarness s;
  ASSERT_TRUE(s.running());
  EXPECT_FALSE(s->setScenario("no_such_scenario"));
  // A default folder does exist, so this name is refused for its path and not for want of a
  // folder.
  EXPECT_FALSE(s->setScenario("../default"));
  EXPECT_EQ(s->scenario(), "default");
  ASSERT_TRUE(s->setScenario("full_bag"));
  auto bodies = play(s, {req(6, 2), req(2, 6)});
  EXPECT_GE(platform::json::parse(bodies[1]).value["data"]["bag_list"].size(), 5u);
  // The scenario "full_bag" has no role reply of its own, so the request falls through to
  // default's file, byte for byte.
  EXPECT_EQ(bodies[2], fixture("default/socket/02006.json"));
}

TEST(Scenario, ANewAccountGetsItsRoleThroughCreation) {
  StandinHarness s("new_account");
  ASSERT_TRUE(s.running());
  RawGameClient c;
  ASSERT_TRUE(c.connect(s.gamePort()));
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->value["data"]["reg"].toInt(), 1);

  Value create = Value::object({{"mod", 2}, {"act", 2}, {"passport", "u1001"}, {"role", 3}, {"user_name", "乙"},
                                {"device", "linux"}});
  ASSERT_TRUE(c.sendPlain(create));
  f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "02002");
  EXPECT_TRUE(f->value["data"]["sucess"].truthy());

  // The second login frame of the creation road now finds the role.
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
  f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->value["data"]["reg"].toInt(), 0);
  auto logged = s->log().requests("02002");
  // The log shows that the creation arrived once and with the name the client sent.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].request["user_name"].toText(), "乙");
}

TEST(Scenario, ARefusedCreationLeavesTheAccountWithoutRole) {
  StandinHarness s("new_account");
  ASSERT_TRUE(s.running());
  // Queued before the client connects, so it is already waiting when the creation request comes
  // in.
  s->queueRefusal("02002", "role_name_already_exists");
  RawGameClient c;
  ASSERT_TRUE(c.connect(s.gamePort()));
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
  ASSERT_TRUE(c.readFrame());
  ASSERT_TRUE(c.sendPlain(req(2, 2)));
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->value["err"].toText(), "role_name_already_exists");
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
  f = c.readFrame();
  ASSERT_TRUE(f);
  // Still 1: a creation answered with a refusal must not mark the account as having a role. In the
  // test above, the same steps with an accepted creation end in 0.
  EXPECT_EQ(f->value["data"]["reg"].toInt(), 1);
}
