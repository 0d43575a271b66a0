// The control channel: what a test makes the stand-in do, and the log of what it saw.
#include <gtest/gtest.h>

#include "platform/value/Json.h"
#include "standin/Frames.h"
#include "support/standin/HttpGet.h"
#include "support/standin/RawGameClient.h"
#include "support/standin/StandinHarness.h"

using platform::Value;
using standin::Compression;
using standin::LogEntry;
using standin::support::RawGameClient;
using standin::support::StandinTest;
using namespace std::chrono_literals;

namespace {

Value req(int mod, int act) { return Value::object({{"mod", mod}, {"act", act}}); }

Value loginReq() {
  return Value::object({{"mod", 2}, {"act", 1}, {"passport", "u1001"}, {"auth_key", "K1"}, {"tokenID", ""}});
}

}  // namespace

class Control : public StandinTest {
 protected:
  // Reads the login reply as well, so the next frame a test reads is its own. An ASSERT in here
  // leaves only this helper: the failure is recorded, but the calling test goes on.
  void login(RawGameClient& c) {
    ASSERT_TRUE(c.connect(standin().gamePort()));
    ASSERT_TRUE(c.sendCoded(standin::kLoginCode, loginReq()));
    auto f = c.readFrame();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->id, "02001");
  }
};

TEST_F(Control, RefusalSilencePushDropAndRefusedConnections) {
  RawGameClient c;
  login(c);
  standin()->queueRefusal("02006", "need_yb");
  standin()->queueSilence("02006");
  // Refusals and silences for one id share one queue, so their order relative to each other is
  // kept.
  EXPECT_EQ(standin()->queued("02006"), 2u);

  // First {2,6}: the refusal.
  ASSERT_TRUE(c.sendPlain(req(2, 6)));
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "02006");
  EXPECT_EQ(f->body, R"({"err":"need_yb"})");

  // Second {2,6}: nothing comes, the log says it was kept silent.
  const auto mark = standin()->log().lastSeq();
  ASSERT_TRUE(c.sendPlain(req(2, 6)));
  auto silent = standin()->log().waitFor(
      [](const LogEntry& e) { return e.kind == LogEntry::Kind::Silence && e.id == "02006"; }, 2s, mark);
  ASSERT_TRUE(silent);
  EXPECT_EQ(silent->detail, "queued silence");

  // A push now; it is the next frame the client reads (no reply to the silent request came first).
  EXPECT_EQ(standin()->push("08005", R"([{"type":1,"words":"hello"}])", Compression::On), 1);
  f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "08005");
  EXPECT_TRUE(f->compressed());
  EXPECT_EQ(f->value[0]["words"].toText(), "hello");

  // The queue is used up: the fixture answers again.
  ASSERT_TRUE(c.sendPlain(req(2, 6)));
  f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->value["data"].isObject());

  // Drop, then refuse connections for 10 s of the stand-in's clock.
  standin()->dropConnections();
  EXPECT_TRUE(c.waitClosed());
  standin()->refuseConnectionsFor(10s);
  EXPECT_TRUE(standin()->refusingConnections());
  RawGameClient again;
  EXPECT_FALSE(again.connect(standin().gamePort()));
  // The clock is moved by hand, so no real time passes. At 9999 ms connections are still refused;
  // one more millisecond makes the full 10 s and the refusal ends exactly there.
  standin().advance(9999ms);
  EXPECT_FALSE(again.connect(standin().gamePort()));
  standin().advance(1ms);
  EXPECT_FALSE(standin()->refusingConnections());
  ASSERT_TRUE(again.connect(standin().gamePort()));
  ASSERT_TRUE(again.sendCoded(standin::kLoginCode, loginReq()));
  f = again.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "02001");

  auto closes = standin()->log().matching([](const LogEntry& e) { return e.kind == LogEntry::Kind::Closed; });
  ASSERT_FALSE(closes.empty());
  // The first close in the log is the forced one, told apart from other closes by its detail text.
  EXPECT_EQ(closes.front().detail, "dropped by the control channel");
}

TEST_F(Control, QueuedRepliesComeInOrderThenTheFixture) {
  RawGameClient c;
  login(c);
  standin()->queueReply("02008", R"({"data":{"need_time":10,"vit_time":300}})");
  standin()->queueReply("02008", R"({"data":{"need_time":5,"vit_time":300}})", Compression::Off);
  std::vector<int> needTimes;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(c.sendPlain(req(2, 8)));
    auto f = c.readFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->id, "02008");
    needTimes.push_back(f->value["data"]["need_time"].toInt());
  }
  // 10 and 5 are the queued replies in the order they were queued; 90 comes from the fixture once
  // the queue is empty.
  EXPECT_EQ(needTimes, (std::vector<int>{10, 5, 90}));
}

TEST_F(Control, PushesReachEveryConnectionAndFixturesCanBePushed) {
  RawGameClient a, b;
  login(a);
  login(b);
  EXPECT_EQ(standin()->openConnections(), 2);
  // One call sends the fixture to both clients, and each has its own frame to read.
  ASSERT_TRUE(standin()->pushFixture("02008", Compression::Off));
  for (RawGameClient* c : {&a, &b}) {
    auto f = c->readFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->id, "02008");
    EXPECT_FALSE(f->compressed());
  }
  // There is no fixture with this id, so nothing is sent and the caller is told so.
  EXPECT_FALSE(standin()->pushFixture("09999"));
  // A server heartbeat frame can be pushed like any other.
  EXPECT_EQ(standin()->push("heart", "", Compression::Off), 2);
  auto h = a.readFrame();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->id, "heart");
  EXPECT_TRUE(h->body.empty());
}

TEST_F(Control, TheHttpControlEndpointsDriveTheSameQueues) {
  RawGameClient c;
  login(c);
  using standin::support::httpGet;
  using standin::support::httpPost;
  EXPECT_EQ(httpPost(standin().url("/_standin/reply?id=02006&err=need_cool_time"), "").status, 200);
  // The id decodes to "../x", which is not a reply id. It is refused with 400, and the refusal
  // queued just before is still the one the next request gets.
  EXPECT_EQ(httpPost(standin().url("/_standin/reply?id=..%2Fx"), "").status, 400);
  ASSERT_TRUE(c.sendPlain(req(2, 6)));
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->value["err"].toText(), "need_cool_time");

  auto pushed = httpPost(standin().url("/_standin/push?id=08002&zlib=1"), R"({"id":"501"})");
  EXPECT_EQ(pushed.status, 200);
  // The HTTP answer carries the same count that push() returns, under "sent".
  EXPECT_EQ(platform::json::parse(pushed.body).value["sent"].toInt(), 1);
  f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "08002");
  EXPECT_TRUE(f->compressed());

  auto log = platform::json::parse(httpGet(standin().url("/_standin/log")).body);
  ASSERT_TRUE(log.ok);
  bool sawRole = false;
  // The log comes as an array of entries, and the request made above has to be among them with its
  // reply id.
  for (const auto& e : log.value.items())
    if (e["kind"].toText() == "request" && e["id"].toText() == "02006") sawRole = true;
  EXPECT_TRUE(sawRole);

  EXPECT_EQ(httpPost(standin().url("/_standin/drop"), "").status, 200);
  EXPECT_TRUE(c.waitClosed());
}

TEST_F(Control, RawBytesGoOutAsTheyStand) {
  RawGameClient c;
  login(c);
  // A zero length, then one frame written in two pieces: the client sees the frame once.
  const std::string frame = standin::encodeServerFrame("08004", "[]", false);
  // The four zero bytes are a whole length field with the value 0. The three bytes after them are
  // only part of the next length, so the client cannot know the size of the frame until the second
  // piece is in. The count is given because a plain literal would end at the first zero.
  EXPECT_EQ(standin()->pushRaw(std::string(4, '\0') + frame.substr(0, 3)), 1);
  EXPECT_EQ(standin()->pushRaw(frame.substr(3)), 1);
  auto f = c.readFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "08004");
  EXPECT_EQ(f->body, "[]");
}
