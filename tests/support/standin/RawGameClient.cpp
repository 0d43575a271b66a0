/*
 * Speaks the game's framed protocol over a loopback socket. The send methods encode a request and
 * pass it to sendBytes(), while readFrame() has fill() gather bytes in buf_ and cuts whole frames
 * off its front. Bytes beyond the current frame stay there for the next call, and connect()
 * empties the buffer for a new connection.
 */
#include "support/standin/RawGameClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/value/Json.h"
#include "standin/Frames.h"

namespace standin::support {

namespace {
// Clamped at 0 because poll() takes a negative time as "wait for ever"; with 0 it still reports
// data that is already there.
int remainingMs(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}
}  // namespace

bool RawGameClient::connect(std::uint16_t port, ms timeout) {
  close();
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  const int flags = fcntl(fd_, F_GETFL, 0);
  // Non-blocking only while connecting, so that poll() can bound the wait; the old flags are
  // restored on success.
  fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  if (rc < 0 && errno == EINPROGRESS) {
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) == 1) {
      int err = 0;
      socklen_t len = sizeof err;
      // A socket also turns writable when the attempt failed, so the real outcome has to be asked
      // for.
      getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
      rc = err == 0 ? 0 : -1;
    }
  }
  if (rc < 0) {
    close();
    return false;
  }
  fcntl(fd_, F_SETFL, flags);
  peerClosed_ = false;
  buf_.clear();
  return true;
}

void RawGameClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool RawGameClient::sendBytes(std::string_view bytes) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return, not a process-ending SIGPIPE.
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool RawGameClient::sendPlain(const platform::Value& request) {
  return sendBytes(encodePlainFrame(platform::json::stringify(request)));
}

bool RawGameClient::sendCoded(std::uint16_t code, const platform::Value& request) {
  return sendBytes(encodeCodedFrame(code, platform::json::stringify(request)));
}

bool RawGameClient::sendHeartbeat() { return sendBytes(heartbeatFrame()); }

bool RawGameClient::fill(std::size_t n, std::chrono::steady_clock::time_point deadline) {
  while (buf_.size() < n) {
    if (fd_ < 0 || peerClosed_) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, remainingMs(deadline)) != 1) return false;
    char chunk[8192];
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) {
      peerClosed_ = true;
      return false;
    }
    buf_.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

std::optional<ServerFrame> RawGameClient::readFrame(ms timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (!fill(4, deadline)) return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(buf_.data());
    // The big-endian length counts the flag byte and payload but not itself: 00 00 00 08 means one
    // flag byte, a five-byte id and a two-byte body, 12 bytes in all.
    const std::size_t len = (std::size_t(b[0]) << 24) | (std::size_t(b[1]) << 16) | (std::size_t(b[2]) << 8) | b[3];
    // An empty frame has no flag or id to read, so it is dropped and the wait goes on under the
    // same deadline.
    if (len == 0) {
      buf_.erase(0, 4);
      continue;
    }
    if (len > (16u << 20) || !fill(4 + len, deadline)) return std::nullopt;
    ServerFrame f;
    f.flag = static_cast<std::uint8_t>(buf_[4]);
    std::string payload = buf_.substr(5, len - 1);
    // Removed before decoding, so a frame that fails to inflate or is too short is used up and the
    // next call starts at the following one.
    buf_.erase(0, 4 + len);
    if (f.flag == 1) {
      auto inflated = inflateZlib(payload, 16u << 20);
      if (!inflated) return std::nullopt;
      payload = std::move(*inflated);
    }
    if (payload.size() < 5) return std::nullopt;
    f.id = payload.substr(0, 5);
    f.body = payload.substr(5);
    auto r = platform::json::parse(f.body);
    if (r.ok) f.value = r.value;
    return f;
  }
}

bool RawGameClient::waitClosed(ms timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!peerClosed_) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, remainingMs(deadline)) != 1) return false;
    char chunk[8192];
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    // An error such as a reset counts as closed too.
    if (got <= 0) peerClosed_ = true;
  }
  return true;
}

}  // namespace standin::support
