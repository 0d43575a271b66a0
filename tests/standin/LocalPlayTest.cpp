// The stand-in in local play: the role a player creates stays theirs for the run (a standing
// reply in the queue of "02006"), chat lines come back on their channel, and the control
// commands of the architecture page work as written there.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "platform/value/Json.h"
#include "standin/Frames.h"
#include "support/standin/RawGameClient.h"
#include "support/standin/StandinHarness.h"

using platform::Value;
using standin::support::RawGameClient;
using standin::support::StandinHarness;

namespace {

// The two numbers make up the reply id, two digits of mod and then three of act: req(2, 6) is
// answered as "02006".
Value req(int mod, int act) { return Value::object({{"mod", mod}, {"act", act}}); }
Value loginReq(const std::string& passport, const std::string& key) {
  return Value::object({{"mod", 2}, {"act", 1}, {"passport", passport}, {"auth_key", key}, {"tokenID", ""}});
}

// Starts a harness with local play switched on, the options being edited through the callback. In
// the tests "s->" reaches the harness and "(*s)->" the server inside it.
std::unique_ptr<StandinHarness> localPlay(const std::string& scenario = "new_account") {
  return std::make_unique<StandinHarness>(scenario, [](standin::StandinOptions& o) { o.localPlay = true; });
}

// Logs in and returns the "02001" reply.
Value login(RawGameClient& c, std::uint16_t port, const std::string& passport = "u1001", const std::string& key = "K1") {
  // These helpers return a value, and gtest's ASSERT macros work only in functions returning void.
  // EXPECT lets the code run on after a failure, so the frame is tested again before it is read.
  EXPECT_TRUE(c.connect(port));
  EXPECT_TRUE(c.sendCoded(standin::kLoginCode, loginReq(passport, key)));
  auto f = c.readFrame();
  EXPECT_TRUE(f && f->id == "02001");
  return f ? f->value : Value();
}

// Asks for the role over an already logged-in connection and returns just the data part, or a
// default Value when no frame came.
Value role(RawGameClient& c) {
  EXPECT_TRUE(c.sendPlain(req(2, 6)));
  auto f = c.readFrame();
  EXPECT_TRUE(f && f->id == "02006");
  return f ? f->value["data"] : Value();
}

}  // namespace

TEST(StandinLocalPlay, ACreatedRoleIsServedToItsAccountForTheRestOfTheRun) {
  auto s = localPlay();
  ASSERT_TRUE(s->running());
  {
    // The inner block ends this client's life before the second login, so what follows cannot
    // depend on state held by the first connection.
    RawGameClient c;
    EXPECT_EQ(login(c, s->gamePort())["data"]["reg"].toInt(), 1);
    Value create = req(2, 2);
    create.set("passport", Value("u1001"));
    // Sent as a number but compared below as the text "3"; toText hides the difference in type.
    create.set("role", Value(3));
    create.set("user_name", Value("新侠客"));
    ASSERT_TRUE(c.sendPlain(create));
    auto made = c.readFrame();
    ASSERT_TRUE(made && made->id == "02002");
    const Value r = role(c);
    EXPECT_EQ(r["user_name"].toText(), "新侠客");
    EXPECT_EQ(r["passport"].toText(), "u1001");
    EXPECT_EQ(r["role"].toText(), "3");
    EXPECT_EQ(r["level"].toText(), "12") << "the rest is the fixture's";
  }
  // A second login of the same account (a new connection) gets the same role again, and again.
  RawGameClient again;
  EXPECT_EQ(login(again, s->gamePort())["data"]["reg"].toInt(), 0);
  EXPECT_EQ(role(again)["user_name"].toText(), "新侠客");
  EXPECT_EQ(role(again)["user_name"].toText(), "新侠客");
  // Several role requests have been answered by now and the count is still 1: a standing reply is
  // not used up by being served.
  EXPECT_EQ((*s)->queued("02006"), 1u) << "kept in the reply queue";

  // A one-off reply queued by a test still comes first, then the standing one again.
  (*s)->queueReply("02006", R"({"data":{"user_name":"once"}})");
  EXPECT_EQ(role(again)["user_name"].toText(), "once");
  EXPECT_EQ(role(again)["user_name"].toText(), "新侠客");
}

TEST(StandinLocalPlay, StandingRepliesAnswerOnlyTheirOwnAccount) {
  auto s = localPlay("default");
  (*s)->accounts().registerAccount("u2", standin::md5Hex("pw"));
  (*s)->accounts().setHasRole("u2", true);
  // The key is read from the account store because this account is registered by the test and,
  // unlike u1001, has no key written in a fixture.
  const std::string key = (*s)->accounts().find("u2")->authKey;
  (*s)->queueStandingReply("02006", "u2", R"({"data":{"user_name":"二号"}})");
  RawGameClient first, second;
  // Both clients stay connected, so the replies below must be chosen by the account of the
  // connection and not by who logged in last.
  login(first, s->gamePort());
  EXPECT_EQ(role(first)["user_name"].toText(), "甲") << "u1001 keeps the fixture";
  login(second, s->gamePort(), "u2", key);
  EXPECT_EQ(role(second)["user_name"].toText(), "二号");
  // A newer standing reply of the same account replaces the older one.
  (*s)->queueStandingReply("02006", "u2", R"({"data":{"user_name":"二号改"}})");
  EXPECT_EQ(role(second)["user_name"].toText(), "二号改");
  // A count of 2 would mean the newer reply had been added beside the older one instead of taking
  // its place.
  EXPECT_EQ((*s)->queued("02006"), 1u);
}

TEST(StandinLocalPlay, ChatLinesComeBackOnTheirChannelWithTheRolesName) {
  auto s = localPlay("default");
  RawGameClient c;
  login(c, s->gamePort());
  for (int channel : {1, 2, 3}) {
    Value line = req(5, 1);
    line.set("chat_type", Value(channel));
    line.set("user_id", Value("501"));
    // The channel number is part of the text, so an echo left over from an earlier round would not
    // match.
    line.set("say_msg", Value("大家好 " + std::to_string(channel)));
    // Channel 3 names a receiver; the other two send the number 0 in that field.
    line.set("to_user", channel == 3 ? Value("乙") : Value(0));
    ASSERT_TRUE(c.sendCoded(standin::kChatCode, line));
    auto echo = c.readFrame();
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->id, "05002");
    EXPECT_EQ(echo->value["chat_type"].toInt(), channel);
    EXPECT_EQ(echo->value["say_msg"].toText(), "大家好 " + std::to_string(channel));
    // The request carries a user_id but no name, so this name has to be filled in by the server.
    EXPECT_EQ(echo->value["say_user"].toText(), "甲");
    EXPECT_EQ(echo->value["say_user_id"].toText(), "501");
  }
}

TEST(StandinLocalPlay, WithoutLocalPlayNothingIsEchoedOrKept) {
  StandinHarness s("new_account");
  RawGameClient c;
  login(c, s.gamePort());
  Value create = req(2, 2);
  create.set("user_name", Value("新侠客"));
  ASSERT_TRUE(c.sendPlain(create));
  ASSERT_TRUE(c.readFrame());
  // The creation was answered, yet the role request still gives the fixture's name and not the one
  // just sent.
  EXPECT_EQ(role(c)["user_name"].toText(), "甲");
  Value line = req(5, 1);
  line.set("chat_type", Value(1));
  line.set("say_msg", Value("hi"));
  ASSERT_TRUE(c.sendCoded(standin::kChatCode, line));
  // Silence can only be shown by waiting, so a passing run spends the full 300 ms here.
  EXPECT_FALSE(c.readFrame(std::chrono::milliseconds(300)));
}

// The shell lines of the architecture page, run through curl as a person would.
TEST(StandinControlCommands, TheDocumentedCurlLinesWork) {
  if (std::system("curl --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no curl";
  StandinHarness s("default");
  RawGameClient c;
  login(c, s.gamePort());
  const std::string base = "http://127.0.0.1:" + std::to_string(s.httpPort());
  auto curl = [&](const std::string& args) {
    // The body is thrown away and curl prints just the status code, so a successful call returns
    // exactly "200". Anything curl writes to stderr joins the output and makes the comparison
    // fail.
    const std::string cmd = "curl -s -o /dev/null -w '%{http_code}' " + args + " 2>&1";
    // The deleter closes the pipe on leaving the lambda and is not called for a null pointer. If
    // popen fails, the loop is skipped and the empty result fails the comparison.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::array<char, 64> buf{};
    std::string out;
    while (p && std::fgets(buf.data(), buf.size(), p.get())) out += buf.data();
    return out;
  };
  // The empty -d gives the POST an empty body; the refusal is described by the query alone and is
  // picked up by the next 02006 request.
  EXPECT_EQ(curl("-X POST -d '' '" + base + "/_standin/reply?id=02006&err=need_yb'"), "200");
  ASSERT_TRUE(c.sendPlain(req(2, 6)));
  auto refused = c.readFrame();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->value["err"].toText(), "need_yb");
  EXPECT_EQ(curl("-X POST '" + base + "/_standin/reply?id=02008' -d '{\"data\":{\"need_time\":5}}'"), "200");
  ASSERT_TRUE(c.sendPlain(req(2, 8)));
  auto vit = c.readFrame();
  ASSERT_TRUE(vit);
  EXPECT_EQ(vit->value["data"]["need_time"].toInt(), 5);
  EXPECT_EQ(curl("-X POST '" + base + "/_standin/push?id=08005&zlib=1' -d '[{\"type\":1,\"words\":\"hi\"}]'"), "200");
  // No request is sent before this read: the frame arrives because of the push command. The zlib=1
  // in the query is what the compressed() check looks for.
  auto pushed = c.readFrame();
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->id, "08005");
  EXPECT_TRUE(pushed->compressed());
  EXPECT_EQ(pushed->value[0]["words"].toText(), "hi");
  // With an empty body, the push sends the fixture stored for that id.
  EXPECT_EQ(curl("-X POST -d '' '" + base + "/_standin/push?id=02008'"), "200");
  auto fixture = c.readFrame();
  ASSERT_TRUE(fixture);
  EXPECT_EQ(fixture->id, "02008");
  EXPECT_EQ(curl("'" + base + "/_standin/log'"), "200");
  EXPECT_EQ(curl("-X POST -d '' '" + base + "/_standin/scenario?name=level30'"), "200");
  EXPECT_EQ(s->scenario(), "level30");
  // This has to stay last, since it closes the connection that the earlier steps read from.
  EXPECT_EQ(curl("-X POST -d '' '" + base + "/_standin/drop'"), "200");
  EXPECT_TRUE(c.waitClosed());
}
