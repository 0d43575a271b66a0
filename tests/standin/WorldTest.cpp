// The world scenario of local play: every road's first request, sent as the client sends it after
// the login, gets a reply; a request left unanswered is named with its road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/value/Json.h"
#include "standin/Frames.h"
#include "support/standin/HttpGet.h"
#include "support/standin/RawGameClient.h"
#include "support/standin/StandinHarness.h"

using platform::Value;
using standin::LogEntry;
using standin::support::RawGameClient;
using standin::support::StandinHarness;

namespace {

struct Road {
  const char* name;
  std::vector<Value> requests;  // the road's first requests, in the order the client sends them
};

Value req(int mod, int act, std::initializer_list<std::pair<std::string, Value>> more = {}) {
  Value v = Value::object({{"mod", mod}, {"act", act}});
  for (const auto& [k, x] : more) v.set(k, x);
  return v;
}

std::vector<Road> roads() {
  return {
      {"login chain", {req(2, 6), req(6, 2), req(3, 2), req(3, 20), req(2, 8), req(6, 54)}},
      {"dungeon", {req(4, 30), req(4, 29, {{"map_id", 101}}), req(4, 32, {{"node_id", 1001}}),
                   req(4, 37, {{"index", 8}}), req(4, 38, {{"skill_id", 11}}), req(4, 33), req(4, 35)}},
      {"stage adventure", {req(4, 11), req(7, 2), req(7, 3), req(7, 4), req(4, 1, {{"map_id", 1}, {"node_id", 101}}),
                           req(4, 2, {{"skill_id", 11}})}},
      {"arena", {req(4, 12), req(4, 13), req(4, 15), req(4, 10, {{"rank", 34}}), req(4, 16)}},
      {"tower", {req(4, 90), req(4, 93), req(4, 94), req(4, 97), req(4, 98)}},
      {"boss event", {req(4, 63), req(4, 64), req(4, 65), req(4, 70), req(4, 61)}},
      {"hero page and formation", {req(3, 31, {{"user_id", 502}}), req(3, 8)}},
      {"bag", {req(6, 11, {{"bag_id", 1}}), req(6, 12), req(6, 50)}},
      {"equipment", {req(6, 3), req(6, 6, {{"bag_id", 1}}), req(6, 7), req(6, 8)}},
      {"gems", {req(6, 4), req(6, 5), req(6, 13), req(6, 16)}},
      {"manuals", {req(6, 10), req(6, 17), req(6, 18)}},
      {"temple", {req(3, 7), req(3, 15), req(3, 16), req(3, 17)}},
      {"sect and disciples", {req(6, 60), req(6, 61), req(6, 70), req(6, 76)}},
      {"mall", {req(6, 51), req(6, 52, {{"id", "32"}, {"number", 1}})}},
      {"recharge", {req(6, 59)}},
      {"tasks", {req(7, 50)}},
      {"friends", {req(7, 30), req(7, 31)}},
      {"rankings", {req(3, 30, {{"type", 1}})}},
  };
}

std::string idOf(const Value& r) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d%03d", r["mod"].toInt(), r["act"].toInt());
  return buf;
}

Value loginReq() {
  return Value::object({{"mod", 2}, {"act", 1}, {"passport", "u1001"}, {"auth_key", "K1"}, {"tokenID", ""}});
}

// The stand-in's answer to the last request: a reply or a silence, both logged.
bool answered(StandinHarness& s, const std::string& id, std::int64_t after) {
  auto e = s->log().waitFor(
      [&](const LogEntry& x) {
        return x.id == id && (x.kind == LogEntry::Kind::Reply || x.kind == LogEntry::Kind::Silence);
      },
      std::chrono::seconds(5), after);
  return e && e->kind == LogEntry::Kind::Reply;
}

}  // namespace

TEST(World, EveryRoadsFirstRequestsGetAReply) {
  StandinHarness s("world");
  ASSERT_TRUE(s.running());
  RawGameClient c;
  ASSERT_TRUE(c.connect(s.gamePort()));
  std::int64_t seq = s->log().lastSeq();
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
  ASSERT_TRUE(answered(s, "02001", seq));
  std::vector<std::string> unanswered;
  for (const auto& road : roads())
    for (const auto& r : road.requests) {
      seq = s->log().lastSeq();
      ASSERT_TRUE(c.sendPlain(r));
      if (!answered(s, idOf(r), seq)) unanswered.push_back(std::string(road.name) + ": " + idOf(r));
    }
  std::string list;
  for (const auto& u : unanswered) list += "\n  " + u;
  EXPECT_TRUE(unanswered.empty()) << "left without a reply:" << list;
}

// A role made in the run is a new player's, with the tutorial ahead; the account that came with a
// role has it behind. Leaving a dungeon floor is followed by the go-to prompt into the stage
// adventure, and by nothing else.
class WorldRoles : public ::testing::TestWithParam<bool> {};

// Both as tests see it and in local play, where the role made is kept under the name it was given.
INSTANTIATE_TEST_SUITE_P(LocalPlay, WorldRoles, ::testing::Bool());

TEST_P(WorldRoles, ANewRoleGetsTheTutorialAndLeavingAFloorBringsTheStagePrompt) {
  const bool localPlay = GetParam();
  StandinHarness s("world", [&](standin::StandinOptions& o) {
    o.checkAuthKey = false;
    o.localPlay = localPlay;
  });
  ASSERT_TRUE(s.running());
  auto quick = platform::json::parse(standin::support::httpGet(s.url("/gateway.php?mod=1&act=1")).body);
  ASSERT_TRUE(quick.ok);
  const std::string passport = quick.value["passport"].toText();
  ASSERT_FALSE(passport.empty());

  RawGameClient c;
  ASSERT_TRUE(c.connect(s.gamePort()));
  auto roleOf = [&](const std::string& who) {
    Value login = loginReq();
    login.set("passport", who);
    EXPECT_TRUE(c.sendCoded(standin::kLoginCode, login));
    auto f = c.readFrame();
    EXPECT_TRUE(f && f->id == "02001");
    EXPECT_TRUE(c.sendPlain(req(2, 6)));
    f = c.readFrame();
    return f ? f->value["data"] : Value();
  };
  EXPECT_EQ(roleOf("u1001")["guide_setp"].toText(), "0,0,0,0,0,0,0,0");

  Value login = loginReq();
  login.set("passport", passport);
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, login));
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->value["data"]["reg"].toInt(), 1) << "a quick account comes without a role";
  ASSERT_TRUE(c.sendPlain(req(2, 2, {{"passport", passport}, {"role", 1}, {"user_name", "新人"}})));
  f = c.readFrame();
  ASSERT_TRUE(f && f->id == "02002");
  const Value made = roleOf(passport);
  EXPECT_EQ(made["guide_setp"].toText(), "1,1,1,1,5,0,0,0");
  EXPECT_EQ(made["passport"].toText(), localPlay ? passport : "u1001");
  EXPECT_EQ(made["user_name"].toText(), localPlay ? "新人" : "甲");
  EXPECT_EQ(roleOf("u1001")["guide_setp"].toText(), "0,0,0,0,0,0,0,0");

  ASSERT_TRUE(c.sendPlain(req(4, 34)));
  f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "08080");
  EXPECT_EQ(f->value["url"].toText(), "chuangdang.Chuangdang");
  ASSERT_TRUE(c.sendPlain(req(4, 35)));
  f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "04035") << "only leaving a floor is followed";
}
