/*
 * Runs BinarySocketNet over real loopback connections to a small server inside the test process.
 * Incoming frames are split, decoded and sent on the message bus under their five-character id,
 * where BusRecorder notes each as a line of id and JSON. Outgoing frames are compared byte by byte
 * with what the server received. Two kinds of time are involved: pumpUntil and pumpFor let real
 * socket events through, while advance moves the virtual clock behind the heartbeat and the
 * retries. The later tests follow the connection itself through failed attempts, retries, closes
 * and reconnects.
 */
#include <gtest/gtest.h>

#include "SocketFixture.h"
#include "conf/GameConfig.h"
#include "core/net/GameNet.h"

using core::net::BinarySocketNet;
using nettest::BusRecorder;
using nettest::SocketTest;
using platform::Value;
using testnet::bytesOf;
using testnet::pumpUntil;
using testnet::serverFrame;
using testnet::TcpTestServer;

namespace {
// Joins frames into one buffer so that a single write carries them all and the reader has to find
// the borders itself.
std::vector<std::uint8_t> cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// The recorder also listens for names that must not come from the server, such as "mod_show" or
// the 08002 in full-width digits, so a wrongly passed id turns up as an extra line.
const std::vector<std::string> kIds = {"04012", "04013", "06006", "08004", "08002", "02001", "heart", "09999",
                                       "net_close_msg", "mod_show", "30210", "82000", "0800", "080021", "0800a", "０８００２"};
}  // namespace

class Receiving : public SocketTest {
 protected:
  TcpTestServer server;
  BinarySocketNet sock;
  BusRecorder rec{kIds};
  int dataEvents = 0;
  void SetUp() override {
    SocketTest::SetUp();
    // The counter is attached before the connection opens, so no data event is missed.
    sock.onData.add(platform::Callback<>::anonymous([this] { ++dataEvents; }));
    open(sock, server);
  }
  // Sends bytes in one write and waits until the socket has had a data event for them.
  void sendPiece(const std::vector<std::uint8_t>& bytes) {
    // The count is compared with its value before the write, since earlier pieces have already
    // raised it. A failed ASSERT here leaves only this helper, and the calling test goes on.
    const int before = dataEvents;
    server.send(bytes);
    ASSERT_TRUE(pumpUntil([&] { return dataEvents > before; }));
  }
};

TEST_F(Receiving, TwoFramesInOneReadAreBothDispatchedInOrder) {
  sendPiece(cat({serverFrame("04012", "{\"a\":1}"), serverFrame("04013", "{\"b\":2}")}));
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"04012 {\"a\":1}", "04013 {\"b\":2}"}));
}

TEST_F(Receiving, AFrameSplitAnywhereIsDispatchedOnceWhenItsLastByteArrives) {
  // The body has 6 + 200 + 2 = 208 bytes. With 4 bytes of length, 1 flag byte and 5 of id the
  // frame is 218 bytes long.
  const auto frame = serverFrame("04012", "{\"k\":\"" + std::string(200, 'v') + "\"}");
  // The length in two pieces, then the body over several reads.
  const std::size_t cuts[] = {2, 4, 60, 150, frame.size()};
  std::size_t at = 0;
  for (std::size_t cut : cuts) {
    // Checked before each piece goes out, the last time with 150 of the 218 bytes sent, so an
    // early dispatch is caught at the piece that caused it.
    EXPECT_TRUE(rec.lines.empty()) << "dispatched before byte " << at;
    sendPiece(std::vector<std::uint8_t>(frame.begin() + at, frame.begin() + cut));
    at = cut;
  }
  ASSERT_TRUE(pumpUntil([&] { return !rec.lines.empty(); }));
  settle(server, rec);
  // Exactly one line shows that the pieces were joined and that no part of the frame was read a
  // second time.
  EXPECT_EQ(rec.lines.size(), 1u);
  EXPECT_EQ(rec.count("04012"), 1);
}

TEST_F(Receiving, MalformedFramesAreSkippedAndReadingGoesOn) {
  // All the bad frames go ahead of one good frame in a single write. The good one is found only if
  // each bad frame is skipped by exactly its stated length, so its line proves that the reader
  // kept its place.
  sendPiece(cat({{0, 0, 0, 0},                        // zero length
                 {0, 0, 0, 3, 'a', 'b', 'c'},         // length 3
                 serverFrame("heart", ""),            // the server's heartbeat
                 serverFrame("04012", ""),            // empty body
                 serverFrame("04012", " {\"a\":1}"),  // starts with a blank
                 serverFrame("04012", "abc"),         // starts with a letter
                 serverFrame("04012", "{\"a\":"),     // not JSON
                 serverFrame("04013", "{\"ok\":true}")}));
  settle(server, rec);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"04013 {\"ok\":true}"});
}

TEST_F(Receiving, ACompressedFrameIsDispatchedLikeItsPlainTwin) {
  const std::string body = "{\"data\":{\"lv\":3,\"name\":\"宝石\"},\"err\":\"\"}";
  // The last argument chooses compression, which is the only difference between the two frames.
  sendPiece(serverFrame("04012", body, false));
  sendPiece(serverFrame("04012", body, true));
  settle(server, rec);
  ASSERT_EQ(rec.lines.size(), 2u);
  EXPECT_EQ(rec.lines[0], rec.lines[1]);
}

TEST_F(Receiving, AReplyIsDispatchedBeforeItsSynDataMembersInDocumentOrder) {
  const std::string body =
      "{\"data\":{\"bag_id\":7},\"synData\":{\"08004\":[{\"type\":1,\"val\":{\"id\":7}}],\"08002\":{\"lv\":9}}}";
  sendPiece(serverFrame("06006", body, true));
  ASSERT_EQ(rec.lines.size(), 3u);
  // The reply goes out whole, synData included, before its members are sent one by one under their
  // own names. Receivers of 06006 therefore run first.
  EXPECT_EQ(rec.lines[0], "06006 " + body);
  // 08004 comes before 08002 as in the text. A container sorted by key would turn the two around.
  EXPECT_EQ(rec.lines[1], "08004 [{\"type\":1,\"val\":{\"id\":7}}]");
  EXPECT_EQ(rec.lines[2], "08002 {\"lv\":9}");
}

TEST_F(Receiving, SynDataMembersThatAreNotServerIdsAreDropped) {
  // "net_close_msg" and "mod_show" are messages of the client's own bus, which a reply must not be
  // able to raise. The others fail by length, by a letter or by full-width digits, and 30210 shows
  // that five plain digits alone are not enough. 08002 stands after refused members, so a refusal
  // does not end the walk.
  const std::string body =
      "{\"data\":{},\"synData\":{\"net_close_msg\":{},\"mod_show\":[\"home\"],\"0800\":{},\"080021\":{},"
      "\"0800a\":{},\"０８００２\":{},\"08002\":{\"lv\":9},\"30210\":{}}}";
  sendPiece(serverFrame("06006", body));
  settle(server, rec);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"06006 " + body, "08002 {\"lv\":9}"}));
}

TEST_F(Receiving, FramesUnderIdsThatAreNotServerIdsAreDropped) {
  // "net_c" fills the five-byte id field without being a number, while 30210 and 82000 are numbers
  // that are still refused. The good frame at the end shows that reading goes on.
  sendPiece(cat({serverFrame("30210", "{}"), serverFrame("net_c", "{}"), serverFrame("82000", "{}"),
                 serverFrame("04013", "{\"ok\":1}")}));
  settle(server, rec);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"04013 {\"ok\":1}"});
  EXPECT_EQ(rec.count("30210"), 0);
}

TEST_F(Receiving, AnArrayBodyIsDispatchedWithoutSynDataEntries) {
  // Entries are taken only from a synData member of the outermost object. This one sits inside an
  // array element and stays part of the message.
  sendPiece(serverFrame("04012", "[{\"synData\":{\"08002\":{}}}]"));
  settle(server, rec);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"04012 [{\"synData\":{\"08002\":{}}}]"});
}

TEST_F(Receiving, AReplyHandlerThatReconnectsEndsTheOldConnectionsFrames) {
  TcpTestServer second;
  core::MessageManager::addListener("04012", core::MsgFunc::anonymous([&](const platform::Args&) {
    // The reconnect happens while the first frame is being dispatched and the second is already in
    // the buffer. That second frame belongs to the old connection and must be thrown away.
    sock.connect("127.0.0.1", second.port());
  }));
  sendPiece(cat({serverFrame("04012", "{}"), serverFrame("04013", "{}")}));
  EXPECT_EQ(rec.count("04013"), 0);
  ASSERT_TRUE(second.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));
  second.send(serverFrame("04013", "{}"));
  // The same id is dispatched when it comes over the new connection, so only the old buffer was
  // discarded and not the id.
  ASSERT_TRUE(pumpUntil([&] { return rec.count("04013") == 1; }));
  // The listener refers to the local server object, so it leaves the bus before that object goes
  // out of scope.
  core::MessageManager::removeAll();
}

class Sending : public SocketTest {
 protected:
  TcpTestServer server;
  BinarySocketNet sock;
  void SetUp() override {
    SocketTest::SetUp();
    open(sock, server);
  }
  // Waits for n bytes, then pumps a little longer and drains again, so surplus bytes end up in the
  // result and fail the comparison. The buffer is emptied so that the next call sees only newer
  // bytes.
  std::vector<std::uint8_t> receive(std::size_t n) {
    EXPECT_TRUE(server.receiveWithin(n));
    testnet::pumpFor(5);
    server.drain();
    auto got = server.received();
    server.received().clear();
    return got;
  }
};

TEST_F(Sending, FramesCarryA16BitLengthAndForLoginAndChatACode) {
  sock.sendMsg(Value::object({{"mod", 6}, {"act", 6}, {"bag_id", 7}}));
  const std::string req = "{\"mod\":6,\"act\":6,\"bag_id\":7}";
  // The length is two bytes, high byte first, and counts what follows it. This request has 28
  // bytes, so the frame starts with 00 1C. The fixed 0 as high byte works because the bodies in
  // this test are short.
  EXPECT_EQ(receive(2 + req.size()), cat({{0, static_cast<std::uint8_t>(req.size())}, bytesOf(req)}));

  sock.sendMsg();
  // Without a value the frame is just a length of zero, with no body.
  EXPECT_EQ(receive(2), (std::vector<std::uint8_t>{0, 0}));

  const std::string login = "{\"mod\":2,\"act\":1,\"passport\":\"p\",\"auth_key\":\"k\",\"tokenID\":\"\"}";
  sock.login("", platform::json::parse(login).value);
  // A code of two bytes stands between length and body and is counted in the length, hence size +
  // 2. Here it is 0x03E9, which is 1001.
  EXPECT_EQ(receive(4 + login.size()),
            cat({{0, static_cast<std::uint8_t>(login.size() + 2), 0x03, 0xE9}, bytesOf(login)}));

  sock.chat(Value::object({{"mod", 5}, {"act", 1}}));
  const std::string chat = "{\"mod\":5,\"act\":1}";
  // The chat body has 17 bytes, so the length is 19 and the whole frame 21 bytes.
  EXPECT_EQ(receive(4 + chat.size()), cat({{0, static_cast<std::uint8_t>(chat.size() + 2), 0x07, 0xD1}, bytesOf(chat)}));

  sock.heart();
  // A heartbeat is a code without a body, so its length is 2.
  EXPECT_EQ(receive(4), (std::vector<std::uint8_t>{0x00, 0x02, 0x07, 0xD4}));
}

TEST_F(Sending, BodiesTheLengthCannotHoldAreRefusedNotWrapped) {
  // The subtraction is unsigned, so total must be at least 8.
  auto withText = [](std::size_t total) {
    // {"s":"..."} is 8 bytes around the text.
    return Value::object({{"s", std::string(total - 8, 'x')}});
  };
  // The length field ends at 65535. A plain body may fill it, while login and chat lose two bytes
  // to their code and stop at 65533. One byte more makes 65536, which would wrap to 0 in 16 bits
  // and put the server out of step.
  struct Case {
    const char* what;
    std::function<void()> send;
    std::size_t wireBytes;  // 0: refused
  } cases[] = {
      {"plain at 65535", [&] { sock.sendMsg(withText(65535)); }, 2 + 65535},
      {"plain at 65536", [&] { sock.sendMsg(withText(65536)); }, 0},
      {"login at 65533", [&] { sock.login("", withText(65533)); }, 4 + 65533},
      {"login at 65534", [&] { sock.login("", withText(65534)); }, 0},
      {"chat at 65534", [&] { sock.chat(withText(65534)); }, 0},
  };
  for (const auto& c : cases) {
    c.send();
    // The heartbeat's four bytes arrive in any case. If the send was refused they are all that
    // arrives, so a refusal is proved without waiting for silence.
    sock.heart();  // a marker after each case
    const auto got = receive(c.wireBytes + 4);
    ASSERT_EQ(got.size(), c.wireBytes + 4) << c.what;
    if (c.wireBytes) {
      // The length leaves out its own two bytes: login at 65533 puts 65537 bytes on the wire and
      // states 65535.
      EXPECT_EQ(got[0] * 256 + got[1], static_cast<int>(c.wireBytes - 2)) << c.what;
    }
    // A refused body costs only that request, and the connection stays open.
    EXPECT_TRUE(sock.status()) << c.what;
  }
}

TEST_F(Sending, TheHeartbeatRunsEvery30VirtualSecondsFromTheOpening) {
  // The clock stops 100 ms short of the 30 seconds, so a heartbeat that comes early is noticed.
  advance(29900);
  EXPECT_TRUE(server.received().empty());
  server.drain();
  EXPECT_TRUE(server.received().empty());
  advance(100);
  EXPECT_EQ(receive(4), (std::vector<std::uint8_t>{0x00, 0x02, 0x07, 0xD4}));
  // The second round measures from the first heartbeat, which shows that the timer repeats.
  advance(29900);
  server.drain();
  EXPECT_TRUE(server.received().empty());
  advance(100);
  EXPECT_EQ(receive(4), (std::vector<std::uint8_t>{0x00, 0x02, 0x07, 0xD4}));
}

TEST_F(SocketTest, RequestsWhileConnectingAreDroppedAndNoHeartbeatRunsBeforeTheOpening) {
  TcpTestServer server;
  BinarySocketNet sock("127.0.0.1", server.port());
  EXPECT_FALSE(sock.status());
  // These requests are dropped and not queued. Queued ones would reach the server ahead of the
  // empty frame sent after the opening.
  sock.sendMsg(Value::object({{"mod", 2}, {"act", 6}}));
  sock.login("", Value::object({{"mod", 2}, {"act", 1}}));
  EXPECT_FALSE(sock.heartbeatRunning());
  ASSERT_TRUE(server.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));
  EXPECT_TRUE(sock.heartbeatRunning());
  sock.sendMsg();
  ASSERT_TRUE(server.receiveWithin(2));
  EXPECT_EQ(server.received(), (std::vector<std::uint8_t>{0, 0}));  // only what was sent after the opening
}

TEST_F(SocketTest, ARefusedAttemptIsRetriedEvery10SecondsUntilItSucceeds) {
  const int port = testnet::unusedPort();
  BinarySocketNet sock("127.0.0.1", port);
  int failures = 0, connects = 0, netConnects = 0;
  sock.onNetIoErrorMsg.add(platform::Callback<>::anonymous([&] { ++failures; }));
  sock.onNetConnectMsg.add(platform::Callback<>::anonymous([&] { ++netConnects; }));
  BusRecorder rec{{"net_close_msg"}};
  // The login screen's way: wait on the connect event, then send the login frame.
  sock.onConnect.add(platform::Callback<>::anonymous([&] {
    ++connects;
    sock.login("", Value::object({{"mod", 2}, {"act", 1}}));
  }));

  // The first attempt fails at once. The loop brings two more failures, 10 seconds apart, and the
  // third retry then meets a listening server, which is why failures ends at 3.
  ASSERT_TRUE(pumpUntil([&] { return failures == 1; }));
  for (int retry = 1; retry <= 2; ++retry) {
    advance(9900);
    // Moving the virtual clock does not carry socket events, so real time is given for an early
    // attempt to report its failure.
    testnet::pumpFor(20);
    EXPECT_EQ(failures, retry) << "retried early";
    advance(100);
    ASSERT_TRUE(pumpUntil([&] { return failures == retry + 1; }));
  }
  // The server takes the same port that was refused until now, so the next retry can succeed
  // without a new connect call.
  TcpTestServer server(port);
  advance(9900);
  testnet::pumpFor(20);
  EXPECT_FALSE(server.tryAccept());
  advance(100);
  ASSERT_TRUE(server.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return connects == 1; }));
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(netConnects, 1);
  EXPECT_FALSE(sock.retryPending());
  ASSERT_TRUE(server.receiveWithin(4));
  EXPECT_EQ(server.received()[2] * 256 + server.received()[3], 1001);  // the waiting login frame
  EXPECT_TRUE(rec.lines.empty());                                      // failures tell the bus nothing
  // Six more retry periods pass without another connection, since the success ended the retries.
  advance(60000);
  testnet::pumpFor(20);
  EXPECT_EQ(connects, 1);
}

TEST_F(SocketTest, TheRetryGoesToTheServerChosenLatest) {
  const int first = testnet::unusedPort();
  const int second = testnet::unusedPort();
  BinarySocketNet sock("127.0.0.1", first);
  int failures = 0;
  sock.onNetIoErrorMsg.add(platform::Callback<>::anonymous([&] { ++failures; }));
  ASSERT_TRUE(pumpUntil([&] { return failures == 1; }));
  sock.connect("127.0.0.1", second);
  ASSERT_TRUE(pumpUntil([&] { return failures == 2; }));
  // Both ports accept connections by now, so a retry to the old one would be seen by the first
  // server.
  TcpTestServer firstServer(first), secondServer(second);
  advance(10000);
  ASSERT_TRUE(secondServer.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));
  EXPECT_FALSE(firstServer.tryAccept());
  EXPECT_EQ(sock.port(), second);
}

TEST_F(SocketTest, AManualConnectThatSucceedsIsNotDroppedByAnEarlierScheduledRetry) {
  BinarySocketNet sock("127.0.0.1", testnet::unusedPort());
  int failures = 0;
  sock.onNetIoErrorMsg.add(platform::Callback<>::anonymous([&] { ++failures; }));
  ASSERT_TRUE(pumpUntil([&] { return failures == 1; }));
  TcpTestServer server;
  // The retry is due 10 seconds after the failure. The manual connect comes at 5, and the clock
  // then runs on to 15, past the moment when a leftover retry would replace the good connection.
  advance(5000);
  open(sock, server);
  advance(10000);
  testnet::pumpFor(20);
  EXPECT_TRUE(sock.status());
  EXPECT_FALSE(server.tryAccept());  // no second connection
  EXPECT_EQ(server.acceptedCount(), 1);
}

TEST_F(SocketTest, AServerCloseGivesOneNetCloseMessageAndNoRetry) {
  TcpTestServer server;
  BinarySocketNet sock;
  BusRecorder rec{{"net_close_msg"}};
  open(sock, server);
  server.closeClient();
  ASSERT_TRUE(pumpUntil([&] { return rec.count("net_close_msg") == 1; }));
  EXPECT_EQ(rec.lines, std::vector<std::string>{"net_close_msg"});  // no values
  EXPECT_FALSE(sock.status());
  EXPECT_FALSE(sock.heartbeatRunning());
  EXPECT_FALSE(sock.retryPending());
  // The time covers several retry and heartbeat periods. Unlike a refused attempt, a lost
  // connection starts no retry, and the message is not repeated.
  advance(60000);
  testnet::pumpFor(20);
  EXPECT_EQ(rec.count("net_close_msg"), 1);
  EXPECT_FALSE(server.tryAccept());
}

TEST_F(SocketTest, PartialBytesOfAnEndedConnectionAreDiscarded) {
  TcpTestServer server;
  BinarySocketNet sock;
  BusRecorder rec{{"net_close_msg", "04012", "04013"}};
  open(sock, server);
  const auto frame = serverFrame("04012", "{\"old\":1}");
  // Seven bytes are the length, the flag and two characters of the id. If they stayed in the
  // buffer, the next connection's first bytes would be read as the rest of this frame.
  server.send(std::vector<std::uint8_t>(frame.begin(), frame.begin() + 7));
  testnet::pumpFor(20);
  server.closeClient();
  ASSERT_TRUE(pumpUntil([&] { return rec.count("net_close_msg") == 1; }));
  sock.connect("127.0.0.1", server.port());
  ASSERT_TRUE(server.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));
  server.send(serverFrame("04013", "{\"new\":1}"));
  ASSERT_TRUE(pumpUntil([&] { return rec.count("04013") == 1; }));
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"net_close_msg", "04013 {\"new\":1}"}));
}

TEST_F(SocketTest, AClientCloseLeavesTheFlagSoTheNextHeartbeatRunsTheCloseHandling) {
  TcpTestServer server;
  BinarySocketNet sock;
  BusRecorder rec{{"net_close_msg"}};
  open(sock, server);
  sock.close();
  // Closing from this side neither clears the status nor sends the message. Callers that check
  // status() right after close() still read true.
  EXPECT_TRUE(sock.status());
  testnet::pumpFor(20);
  EXPECT_TRUE(rec.lines.empty());
  // The next heartbeat finds the connection gone, sends the message, clears the status and stops
  // itself.
  advance(30000);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"net_close_msg"});
  EXPECT_FALSE(sock.status());
  EXPECT_FALSE(sock.heartbeatRunning());
  // A later connect reuses the same object.
  sock.connect("127.0.0.1", server.port());
  ASSERT_TRUE(server.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));
}

TEST_F(SocketTest, AnOversizedFrameClosesTheConnectionThroughTheCloseHandling) {
  // The lengths from 2^31 up are negative when read as a signed 32-bit number and would slip under
  // a simple upper limit. The last case has a small length but inflates to 2 MiB, over the 1 MiB
  // set below.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"length over the cap", {0x01, 0x00, 0x00, 0x01}},  // 16 MiB + 1
      {"length of 2^31", {0x80, 0x00, 0x00, 0x00}},
      {"length of 2^32-1", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"inflate bomb", serverFrame("04012", std::string(2 * 1024 * 1024, '{'), true)},
  };
  platform::Settings::instance().set("formats.inflate_cap", 1024 * 1024);
  for (const auto& c : cases) {
    TcpTestServer server;
    BinarySocketNet sock;
    BusRecorder rec{{"net_close_msg", "04012", "04013"}};
    open(sock, server);
    // The frame ahead of the bad one is still dispatched and the one behind it is not, because the
    // stream cannot be followed past a refused frame.
    server.send(cat({serverFrame("04013", "{}"), c.bytes, serverFrame("04013", "{}")}));
    ASSERT_TRUE(pumpUntil([&] { return rec.count("net_close_msg") == 1; })) << c.what;
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"04013 {}", "net_close_msg"})) << c.what;
    EXPECT_FALSE(sock.status()) << c.what;
    EXPECT_FALSE(sock.connected()) << c.what;
    EXPECT_FALSE(sock.retryPending()) << c.what;
    ASSERT_TRUE(pumpUntil([&] { return server.drain(); })) << c.what;  // the server sees the end
  }
}

TEST_F(SocketTest, TheFrameCapIsASetting) {
  platform::Settings::instance().set("net.frame_cap", 64);
  TcpTestServer server;
  BinarySocketNet sock;
  BusRecorder rec{{"net_close_msg", "04013"}};
  open(sock, server);
  // The length counts 1 flag byte, 5 of id and the body, which is 8 bytes around the text. With 50
  // letters it is 64 and passes. With 51 it is 65 and closes the connection.
  server.send(cat({serverFrame("04013", "{\"s\":\"" + std::string(64 - 6 - 8, 'x') + "\"}"),
                   serverFrame("04013", "{\"s\":\"" + std::string(65 - 6 - 8, 'x') + "\"}")}));
  ASSERT_TRUE(pumpUntil([&] { return rec.count("net_close_msg") == 1; }));
  EXPECT_EQ(rec.count("04013"), 1);
}

TEST_F(SocketTest, GameNetCreatesTheOneSocketOnFirstUseAndConnectsToTheSettingsTarget) {
  TcpTestServer server;
  platform::Settings::instance().set("game.host", "127.0.0.1");
  platform::Settings::instance().set("game.port", server.port());
  // The settings must be applied before the socket is first asked for, because creating it already
  // starts the connection.
  conf::GameConfig::applySettings();
  // The socket is shared by the whole process, so one left from elsewhere is dropped first.
  // myLink() then gives null and, unlike getinstance(), creates nothing.
  core::net::GameNet::dispose();
  EXPECT_EQ(core::net::GameNet::myLink(), nullptr);
  BinarySocketNet& sock = core::net::GameNet::getinstance();
  EXPECT_EQ(core::net::GameNet::myLink(), &sock);
  EXPECT_EQ(&core::net::GameNet::getinstance(), &sock);
  ASSERT_TRUE(server.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));
  EXPECT_EQ(sock.port(), server.port());
  // The shared socket would otherwise outlive the local server it is connected to.
  core::net::GameNet::dispose();
}
