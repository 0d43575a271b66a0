// The game socket of the stand-in, played by a raw loopback client.
#include <gtest/gtest.h>

#include "platform/value/Json.h"
#include "standin/Frames.h"
#include "support/standin/RawGameClient.h"
#include "support/standin/StandinHarness.h"

using platform::Value;
using standin::LogEntry;
using standin::support::RawGameClient;
using standin::support::StandinHarness;
using standin::support::StandinTest;

namespace {

Value req(int mod, int act) { return Value::object({{"mod", mod}, {"act", act}}); }

// The defaults are a passport and key that the fixtures accept; a test passes other values to be
// refused.
Value loginReq(const std::string& passport = "u1001", const std::string& key = "K1") {
  return Value::object({{"mod", 2}, {"act", 1}, {"passport", passport}, {"auth_key", key}, {"tokenID", ""}});
}

bool isKind(const LogEntry& e, LogEntry::Kind k) { return e.kind == k; }

}  // namespace

class GameSocket : public StandinTest {};

TEST_F(GameSocket, LoginThenRoleWithSynDataInOrderAndHeartbeatsTolerated) {
  RawGameClient c;
  ASSERT_TRUE(c.connect(standin().gamePort()));
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
  auto login = c.readFrame();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->id, "02001");
  EXPECT_TRUE(login->compressed());
  EXPECT_EQ(login->value["data"]["reg"].toInt(), 0);

  // The heartbeat gets no reply, so the next frame read has to be the answer to the role request.
  // It does appear in the log, between the two requests.
  ASSERT_TRUE(c.sendHeartbeat());
  ASSERT_TRUE(c.sendPlain(req(2, 6)));
  auto role = c.readFrame();
  ASSERT_TRUE(role);
  EXPECT_EQ(role->id, "02006");
  EXPECT_EQ(role->value["data"]["user_name"].toText(), "甲");
  ASSERT_TRUE(role->value["synData"].isObject());
  // Compares the whole list of keys, so extra synData in the fixture would fail here too.
  ASSERT_EQ(role->value["synData"].keys(), std::vector<std::string>{"08004"});
  EXPECT_TRUE(role->value["synData"]["08004"].isArray());

  auto seen = standin()->log().matching([](const LogEntry& e) {
    return e.kind == LogEntry::Kind::Request || e.kind == LogEntry::Kind::Heartbeat;
  });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].id, "02001");
  EXPECT_EQ(seen[0].code, standin::kLoginCode);
  EXPECT_EQ(seen[0].request["passport"].toText(), "u1001");
  EXPECT_EQ(seen[1].kind, LogEntry::Kind::Heartbeat);
  EXPECT_EQ(seen[2].id, "02006");
  // A plain frame has no code and is logged with 0, while the login entry keeps the code it was
  // sent with.
  EXPECT_EQ(seen[2].code, 0);
  EXPECT_TRUE(standin()->log().matching([](const LogEntry& e) { return isKind(e, LogEntry::Kind::Malformed); }).empty());
}

TEST_F(GameSocket, TheStartUpChainIsAnsweredFromTheDefaultFixtures) {
  RawGameClient c;
  ASSERT_TRUE(c.connect(standin().gamePort()));
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
  ASSERT_TRUE(c.readFrame());
  struct Step {
    Value request;
    const char* id;
    const char* member;  // must be present under data
  };
  // This request needs a field besides mod and act, so it is built up before the table of steps.
  Value bag = req(6, 2);
  bag.set("bag_type", 0);
  const Step steps[] = {
      {req(2, 6), "02006", "guide_setp"}, {bag, "06002", "bag_list"}, {req(3, 2), "03002", "hero"},
      {req(3, 20), "03020", "list"},      {req(2, 8), "02008", "need_time"}, {req(6, 54), "06054", "libao_name"},
  };
  // All steps run on one connection and each reply is read before the next request goes out, so a
  // missing reply shows up at its own step.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.id);
    ASSERT_TRUE(c.sendPlain(s.request));
    auto f = c.readFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->id, s.id);
    EXPECT_TRUE(f->value["data"].has(s.member));
  }
}

TEST_F(GameSocket, MalformedClientFramesAreLoggedAndCloseTheConnection) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Most bodies here are well framed but wrong in content. The lone byte is a two-byte length of 1
  // followed by the byte 5; its size of 3 is given because the literal starts with a zero and
  // would otherwise be empty.
  const Case cases[] = {
      {"plain body that is not JSON", standin::encodePlainFrame("hello world")},
      {"plain body that starts like JSON but does not parse", standin::encodePlainFrame("{\"mod\":2,")},
      {"coded frame with an unknown code", standin::encodeCodedFrame(1234, R"({"mod":2,"act":6})")},
      {"login frame whose body is not JSON", standin::encodeCodedFrame(standin::kLoginCode, "not json")},
      {"JSON array instead of a request", standin::encodePlainFrame("[1,2]")},
      {"request without act", standin::encodePlainFrame(R"({"mod":2})")},
      {"login code carrying another request", standin::encodeCodedFrame(standin::kLoginCode, R"({"mod":3,"act":2})")},
      {"a lone byte", std::string("\x00\x01\x05", 3)},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    RawGameClient c;
    ASSERT_TRUE(c.connect(standin().gamePort()));
    // The log runs on through all the cases, so each case looks only at entries numbered after
    // this point.
    const auto before = standin()->log().lastSeq();
    // A good request right behind the bad frame must not be answered.
    ASSERT_TRUE(c.sendBytes(tc.bytes + standin::encodePlainFrame(R"({"mod":2,"act":6})")));
    EXPECT_FALSE(c.readFrame());
    EXPECT_TRUE(c.waitClosed());
    auto bad = standin()->log().waitFor([](const LogEntry& e) { return e.kind == LogEntry::Kind::Malformed; },
                                        std::chrono::seconds(2), before);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->detail.empty());
    // Waiting for the close first means that the search below sees the log after the connection
    // has ended.
    EXPECT_TRUE(standin()->log().waitFor([](const LogEntry& e) { return e.kind == LogEntry::Kind::Closed; },
                                         std::chrono::seconds(2), before));
    auto after = standin()->log().matching([&](const LogEntry& e) {
      return e.seq > before && (e.kind == LogEntry::Kind::Request || e.kind == LogEntry::Kind::Reply);
    });
    // The message is built only when the check fails, which is when the list has a first entry to
    // name.
    EXPECT_TRUE(after.empty()) << "answered " << after.front().id << " after a bad frame";
  }
  // The server itself goes on serving.
  RawGameClient c;
  ASSERT_TRUE(c.connect(standin().gamePort()));
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "02001");
}

TEST_F(GameSocket, FramesSplitOrBatchedAreReadWhole) {
  RawGameClient c;
  ASSERT_TRUE(c.connect(standin().gamePort()));
  const std::string login = standin::encodeCodedFrame(standin::kLoginCode, platform::json::stringify(loginReq()));
  // Each byte goes out in a send of its own, so the server has to put together both the length and
  // the body from pieces.
  for (char byte : login) ASSERT_TRUE(c.sendBytes(std::string(1, byte)));
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "02001");

  // An empty request, a heartbeat, a chat line (no fixture answers it) and two requests in one
  // write: two replies, in order.
  const Value chat = Value::object(
      {{"mod", 5}, {"act", 1}, {"chat_type", 1}, {"user_id", "501"}, {"say_msg", "你好"}, {"to_user", 0}});
  // The two zero bytes are a request of length 0. Their count is given because the literal alone
  // would be an empty string.
  std::string batch = std::string("\x00\x00", 2) + standin::heartbeatFrame() +
                      standin::encodeCodedFrame(standin::kChatCode, platform::json::stringify(chat)) +
                      standin::encodePlainFrame(platform::json::stringify(req(3, 20))) +
                      standin::encodePlainFrame(platform::json::stringify(req(2, 6)));
  ASSERT_TRUE(c.sendBytes(batch));
  auto a = c.readFrame();
  auto b = c.readFrame();
  // Two frames are read for five inputs. The empty request, the heartbeat and the chat line must
  // not produce one, or the ids below would be shifted.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->id, "03020");
  EXPECT_EQ(b->id, "02006");
  EXPECT_EQ(standin()->log().matching([](const LogEntry& e) { return isKind(e, LogEntry::Kind::Empty); }).size(), 1u);
  // The chat line gets no answer, so the log is the place to see that it was received and that its
  // text came through unchanged.
  auto chats = standin()->log().matching([](const LogEntry& e) { return e.code == standin::kChatCode; });
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_EQ(chats[0].request["say_msg"].toText(), "你好");
  // None of the unanswered inputs may count as a malformed frame, which would have closed the
  // connection.
  EXPECT_EQ(standin()->openConnections(), 1);
}

TEST_F(GameSocket, CompressedShareFollowsTheSetting) {
  struct Case {
    double share;
    std::vector<bool> flags;  // of the first four replies
  };
  // Compressed replies are spread evenly, beginning with the first: a share of 0.5 gives replies 1
  // and 3 of four, and 0.25 gives reply 1 alone.
  const Case cases[] = {
      {0.0, {false, false, false, false}},
      {1.0, {true, true, true, true}},
      {0.5, {true, false, true, false}},
      {0.25, {true, false, false, false}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.share);
    standin()->setCompressShare(tc.share);
    RawGameClient c;
    ASSERT_TRUE(c.connect(standin().gamePort()));
    ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
    std::vector<bool> got;
    // The login reply counts as the first of the four, so only three more requests follow.
    auto f = c.readFrame();
    ASSERT_TRUE(f);
    got.push_back(f->compressed());
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(c.sendPlain(req(3, 20)));
      f = c.readFrame();
      ASSERT_TRUE(f);
      EXPECT_EQ(f->id, "03020");
      EXPECT_EQ(f->value["data"]["list"].size(), 0u);
      got.push_back(f->compressed());
    }
    EXPECT_EQ(got, tc.flags);
  }
}

TEST_F(GameSocket, WrongAuthKeyIsRefusedAndRequestsWithoutFixtureGetNoReply) {
  RawGameClient c;
  ASSERT_TRUE(c.connect(standin().gamePort()));
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq("u1001", "wrong")));
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "02001");
  EXPECT_EQ(f->value["err"].toText(), "auth_key_error");
  // A refusal has only "err". The connection stays open after it, as the requests below show.
  EXPECT_FALSE(f->value.has("data"));

  ASSERT_TRUE(c.sendPlain(req(7, 32)));
  auto silent = standin()->log().waitFor(
      [](const LogEntry& e) { return e.kind == LogEntry::Kind::Silence && e.id == "07032"; }, std::chrono::seconds(2));
  ASSERT_TRUE(silent);
  EXPECT_EQ(silent->detail, "no fixture");
  // Still connected: the next request is answered.
  ASSERT_TRUE(c.sendPlain(req(2, 6)));
  f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "02006");
}

TEST(StandinListening, OnlyOnLoopback) {
  StandinHarness s;
  ASSERT_TRUE(s.running());
  // /proc/net/tcp lists listening sockets as "<hex addr>:<hex port> ... 0A"; 0100007F is 127.0.0.1.
  FILE* f = std::fopen("/proc/net/tcp", "r");
  if (!f) GTEST_SKIP() << "no /proc/net/tcp";
  char line[512];
  int found = 0;
  while (std::fgets(line, sizeof line, f)) {
    unsigned addr = 0, port = 0, state = 0;
    // The three values are the local address, the local port and the state; fields marked with a
    // star are skipped and not counted. The heading line does not yield three values and is passed
    // over, as is any socket that is not listening.
    if (std::sscanf(line, " %*d: %8X:%4X %*8X:%*4X %2X", &addr, &port, &state) != 3 || state != 0x0A) continue;
    if (port == s.gamePort() || port == s.httpPort()) {
      EXPECT_EQ(addr, 0x0100007Fu) << "port " << port;
      ++found;
    }
  }
  std::fclose(f);
  // One listening socket for each of the two ports. Fewer would mean that the loop had compared
  // nothing.
  EXPECT_EQ(found, 2);
}

TEST(StandinStart, ATakenPortIsReportedNotHidden) {
  StandinHarness first;
  ASSERT_TRUE(first.running());
  for (bool gameTaken : {true, false}) {
    SCOPED_TRACE(gameTaken ? "game port taken" : "http port taken");
    standin::StandinOptions o;
    o.gamePort = gameTaken ? first.gamePort() : 0;
    o.httpPort = gameTaken ? 0 : first.httpPort();
    standin::StandinServer second(o);
    std::string error;
    EXPECT_FALSE(second.start(error));
    // The text has to say which of the two ports was taken, not just that the start failed.
    EXPECT_NE(error.find(gameTaken ? "game port" : "http port"), std::string::npos) << error;
  }
  // The first one is untouched.
  RawGameClient c;
  ASSERT_TRUE(c.connect(first.gamePort()));
  ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
  EXPECT_TRUE(c.readFrame());
}
