/*
 * Plays the server's end of a loopback connection on the test's own thread. The sockets do not
 * block, so where the server has to wait, the client's side is advanced through PollRegistry
 * instead. A test accepts a client, sends it frames made by the builders at the end, and reads
 * what drain() has gathered in received_. One client is held at a time, and client_ is -1 while
 * there is none.
 */
#include "support/net/Loopback.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "platform/runtime/PollRegistry.h"
#include "support/runtime/Wait.h"

namespace testnet {

bool pumpUntil(const std::function<bool()>& pred, int timeoutMs) {
  return testsupport::waitUntil(pred, {.frameMs = 0, .safetyMs = std::max(timeoutMs, testsupport::kWallSafetyMs)});
}

void pumpFor(int ms) {
  // With a stand-in in the process, everything it was sent has been answered first.
  testsupport::settleLine();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    // The poll() on no descriptors that follows is a 1 ms sleep, which keeps the loop from
    // spinning.
    platform::PollRegistry::instance().pollAll();
    ::poll(nullptr, 0, 1);
  }
}

namespace {
// port is read as the wanted port (0 lets the kernel choose) and overwritten with the one actually
// bound. The caller owns the returned descriptor; failure to bind or listen throws, with the
// socket already closed.
int listenOnLoopback(int& port) {
  const int wanted = port;
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(wanted));
  // From listen() on the kernel completes connections by itself, so a client can connect before
  // the test calls tryAccept().
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    throw std::runtime_error("bind/listen");
  }
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}
}  // namespace

// Binding makes the kernel pick a free port, and closing at once leaves nobody listening there.
int unusedPort() {
  int port = 0;  // ephemeral
  int fd = listenOnLoopback(port);
  ::close(fd);
  return port;
}

// port_ goes in by reference, so after an ephemeral bind port() tells the real number.
TcpTestServer::TcpTestServer(int port) : port_(port) { listen_ = listenOnLoopback(port_); }

TcpTestServer::~TcpTestServer() {
  closeClient();
  if (listen_ >= 0) ::close(listen_);
}

bool TcpTestServer::tryAccept() {
  int fd = ::accept(listen_, nullptr, nullptr);
  if (fd < 0) return false;
  // The earlier client is closed only once a new one is in hand; a call that finds nobody waiting
  // leaves the connection and received_ untouched.
  closeClient();
  client_ = fd;
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  ++accepted_;
  // received_ belongs to the current connection, while accepted_ counts over the server's whole
  // life.
  received_.clear();
  return true;
}

bool TcpTestServer::acceptWithin(int timeoutMs) {
  return pumpUntil([this] { return tryAccept(); }, timeoutMs);
}

// Loops because a nonblocking send may take only part of the bytes. Without a client the loop does
// not run, and the call returns having sent nothing.
void TcpTestServer::send(const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (done < bytes.size() && client_ >= 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error, so the test gets the exception
    // below and not a SIGPIPE that ends the process.
    ssize_t n = ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The client's receive window is full: let it read.
      platform::PollRegistry::instance().pollAll();
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("send timed out");
    } else {
      throw std::runtime_error("send failed");
    }
  }
}

void TcpTestServer::send(std::string_view bytes) { send(bytesOf(bytes)); }

bool TcpTestServer::drain() {
  if (client_ < 0) return true;
  std::uint8_t buf[4096];
  for (;;) {
    ssize_t n = ::recv(client_, buf, sizeof buf, 0);
    if (n > 0) {
      received_.insert(received_.end(), buf, buf + n);
      continue;
    }
    if (n == 0) return true;
    // An empty socket means the client is still there; other errors, such as a reset, count as
    // closed just like the orderly end above.
    return !(errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

// Bytes already in received_ count towards n: with 10 held, waiting for 12 needs only 2 more.
bool TcpTestServer::receiveWithin(std::size_t n, int timeoutMs) {
  return pumpUntil(
      [&] {
        drain();
        return received_.size() >= n;
      },
      timeoutMs);
}

void TcpTestServer::closeClient() {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
}

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> zlibCompress(std::string_view bytes) {
  // compressBound() gives the worst case to allocate; compress2() then overwrites size with the
  // length really used, and the resize trims to it.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> out(size);
  compress2(out.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 6);
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> rawFrame(std::uint8_t flag, const std::vector<std::uint8_t>& payload) {
  // The length covers the flag and the payload but not its own four bytes: a 3-byte payload gives
  // 00 00 00 04, the flag, then the 3 bytes, 8 in all.
  const std::uint32_t len = static_cast<std::uint32_t>(payload.size() + 1);
  std::vector<std::uint8_t> out;
  out.reserve(payload.size() + 5);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(len >> shift));
  out.push_back(flag);
  for (std::uint8_t b : payload) out.push_back(b);
  return out;
}

std::vector<std::uint8_t> serverFrame(std::string_view id, std::string_view body, bool compressed) {
  // Id and body are joined before compression, so in a compressed frame the id too can be read
  // only after inflating.
  std::string payload = std::string(id) + std::string(body);
  return compressed ? rawFrame(1, zlibCompress(payload)) : rawFrame(0, bytesOf(payload));
}

}  // namespace testnet
