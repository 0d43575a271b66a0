/*
 * Drives TcpSocket against loopback servers and checks which events it raises and which bytes
 * arrive. Events are counted by a Recorder or caught by an anonymous listener, and they turn up
 * while the test pumps: pumpUntil waits for an expected one, pumpFor gives an unwanted one time to
 * show itself. Tests that exchange bytes first connect, let the server accept, and then go on to
 * the transfer. The last two tests cover lifetime: a socket destroyed with work outstanding, and
 * one destroyed by its own listener.
 */
#include <gtest/gtest.h>

#include "support/net/Loopback.h"
#include "platform/net/TcpSocket.h"

using platform::Callback;
using platform::net::TcpSocket;
using testnet::pumpUntil;
using testnet::TcpTestServer;

namespace {
// The attached listeners hold a pointer to this object, so it must stay at the same address while
// the socket can still raise events.
struct Recorder {
  int connects = 0, closes = 0, errors = 0, datas = 0;
  std::string lastError;
  void attach(TcpSocket& s) {
    s.onConnect.add(Callback<>::bound(this, "c", [this] { ++connects; }));
    s.onClose.add(Callback<>::bound(this, "x", [this] { ++closes; }));
    s.onIoError.add(Callback<const std::string&>::bound(this, "e", [this](const std::string& m) {
      ++errors;
      lastError = m;
    }));
    s.onData.add(Callback<>::bound(this, "d", [this] { ++datas; }));
  }
};
}  // namespace

TEST(TcpSocket, ConnectsExchangesBytesBothWaysAndReportsServerClose) {
  TcpTestServer server;
  TcpSocket sock;
  Recorder rec;
  rec.attach(sock);
  sock.connect("127.0.0.1", server.port());
  ASSERT_TRUE(server.acceptWithin());
  // The server's accept does not mean the client has noticed yet; onConnect is awaited separately
  // before connected() is checked.
  ASSERT_TRUE(pumpUntil([&] { return rec.connects == 1; }));
  EXPECT_TRUE(sock.connected());

  ASSERT_TRUE(sock.write(testnet::bytesOf("hello")));
  ASSERT_TRUE(sock.flush());
  ASSERT_TRUE(server.receiveWithin(5));
  EXPECT_EQ(server.received(), testnet::bytesOf("hello"));

  server.send("abc");
  // Waits on the byte count and not on onData, since three bytes may come in more than one piece.
  // For the same reason datas is checked below as at least 1, not exactly 1.
  ASSERT_TRUE(pumpUntil([&] { return sock.bytesAvailable() == 3; }));
  std::vector<std::uint8_t> got;
  sock.readAll(got);
  EXPECT_EQ(got, testnet::bytesOf("abc"));
  EXPECT_EQ(sock.bytesAvailable(), 0u);
  EXPECT_GE(rec.datas, 1);

  server.closeClient();
  ASSERT_TRUE(pumpUntil([&] { return rec.closes == 1; }));
  EXPECT_FALSE(sock.connected());
  // One close has been seen already; pumping on shows that it is not reported a second time.
  testnet::pumpFor(20);
  EXPECT_EQ(rec.closes, 1);
  EXPECT_EQ(rec.errors, 0);
}

TEST(TcpSocket, HostNamesResolve) {
  TcpTestServer server;
  TcpSocket sock;
  Recorder rec;
  rec.attach(sock);
  sock.connect("localhost", server.port());
  // localhost may resolve to ::1 first; the connect walks every address.
  ASSERT_TRUE(server.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return rec.connects == 1; }));
}

TEST(TcpSocket, RefusedAttemptGivesOneIoErrorAndNoConnect) {
  TcpSocket sock;
  Recorder rec;
  rec.attach(sock);
  sock.connect("127.0.0.1", testnet::unusedPort());
  ASSERT_TRUE(pumpUntil([&] { return rec.errors == 1; }));
  EXPECT_FALSE(rec.lastError.empty());
  EXPECT_FALSE(sock.connected());
  EXPECT_EQ(rec.connects, 0);
  EXPECT_EQ(rec.closes, 0);
  // After a failed attempt both calls report failure through their return value.
  EXPECT_FALSE(sock.write(testnet::bytesOf("x")));
  EXPECT_FALSE(sock.flush());
}

TEST(TcpSocket, ClientCloseIsSilentAndLaterWritesFail) {
  TcpTestServer server;
  TcpSocket sock;
  Recorder rec;
  rec.attach(sock);
  sock.connect("127.0.0.1", server.port());
  ASSERT_TRUE(server.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return rec.connects == 1; }));
  sock.close();
  // Checked without pumping: close() takes effect at once.
  EXPECT_FALSE(sock.connected());
  EXPECT_FALSE(sock.write(testnet::bytesOf("x")));
  ASSERT_TRUE(pumpUntil([&] { return server.drain(); }));  // the server sees the end
  // onClose is for an end that comes from the other side. The extra pumping gives a late event the
  // chance to be counted before the zeros are checked.
  testnet::pumpFor(20);
  EXPECT_EQ(rec.closes, 0);
  EXPECT_EQ(rec.errors, 0);
}

TEST(TcpSocket, ConnectAgainOnTheSameObjectDropsTheOldConnectionAndItsUnreadBytes) {
  // Two servers, so that the end of the old connection and the bytes of the new one can be told
  // apart.
  TcpTestServer first, second;
  TcpSocket sock;
  Recorder rec;
  rec.attach(sock);
  sock.connect("127.0.0.1", first.port());
  ASSERT_TRUE(first.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return rec.connects == 1; }));
  first.send("old");
  ASSERT_TRUE(pumpUntil([&] { return sock.bytesAvailable() == 3; }));

  sock.connect("127.0.0.1", second.port());
  // "old" was left unread on purpose. The new connect has to discard it at once, before anything
  // is pumped.
  EXPECT_EQ(sock.bytesAvailable(), 0u);
  ASSERT_TRUE(second.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return rec.connects == 2; }));
  ASSERT_TRUE(pumpUntil([&] { return first.drain(); }));
  second.send("new");
  ASSERT_TRUE(pumpUntil([&] { return sock.bytesAvailable() == 3; }));
  std::vector<std::uint8_t> got;
  sock.readAll(got);
  // "old" and "new" are equally long, so the wait for 3 bytes could be met by stale ones;
  // comparing the content settles which they are.
  EXPECT_EQ(got, testnet::bytesOf("new"));
  EXPECT_EQ(rec.closes, 0);  // the dropped connection reports nothing
}

TEST(TcpSocket, LargeWritesArriveWhole) {
  TcpTestServer server;
  TcpSocket sock;
  Recorder rec;
  rec.attach(sock);
  sock.connect("127.0.0.1", server.port());
  ASSERT_TRUE(server.acceptWithin());
  ASSERT_TRUE(pumpUntil([&] { return rec.connects == 1; }));
  // 3 MiB is more than a socket usually takes in a single send, so the rest has to be held and
  // sent in later steps.
  std::vector<std::uint8_t> big(3 * 1024 * 1024);
  // The cast keeps the low byte: i = 37 gives 259, stored as 3. As 7 is odd, 256 neighbouring
  // bytes all differ, so swapped or shifted pieces show up in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(sock.write(big));
  ASSERT_TRUE(sock.flush());
  ASSERT_TRUE(server.receiveWithin(big.size(), 10000));
  EXPECT_EQ(server.received(), big);
}

TEST(TcpSocket, DestroyingTheSocketWithWorkPendingIsSafe) {
  TcpTestServer server;
  {
    // Destroyed straight after connect(), with nothing pumped in between.
    TcpSocket sock;
    sock.connect("127.0.0.1", server.port());
  }
  {
    TcpSocket sock;
    Recorder rec;
    rec.attach(sock);
    sock.connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.acceptWithin());
    ASSERT_TRUE(pumpUntil([&] { return rec.connects == 1; }));
    // This time the connection is up and bytes are on their way when the socket goes.
    server.send("zz");
  }
  // Work still queued for either destroyed socket would run here.
  testnet::pumpFor(20);
}

TEST(TcpSocket, AListenerMayDestroyTheSocketFromInsideAnEvent) {
  TcpTestServer server;
  auto sock = std::make_unique<TcpSocket>();
  bool gone = false;
  // The listener destroys the socket whose event is running, then still uses a capture to set
  // gone. The closure therefore has to stay alive until the call returns, even though its socket
  // is gone.
  sock->onData.add(Callback<>::anonymous([&] {
    sock.reset();
    gone = true;
  }));
  sock->connect("127.0.0.1", server.port());
  ASSERT_TRUE(server.acceptWithin());
  testnet::pumpFor(10);
  server.send("abc");
  ASSERT_TRUE(pumpUntil([&] { return gone; }));
  // Bytes sent after the socket is gone must not reach it.
  server.send("more");
  testnet::pumpFor(20);

  auto refused = std::make_unique<TcpSocket>();
  // The same from the error event. The pointer turning null is itself the sign that the listener
  // ran.
  refused->onIoError.add(Callback<const std::string&>::anonymous([&](const std::string&) { refused.reset(); }));
  refused->connect("127.0.0.1", testnet::unusedPort());
  ASSERT_TRUE(pumpUntil([&] { return refused == nullptr; }));
}
