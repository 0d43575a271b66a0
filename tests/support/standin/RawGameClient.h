#pragma once
// A raw loopback client of the game socket for tests: writes client frames byte for byte
// and reads server frames (inflating flagged ones). Every wait is bounded.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace standin::support {

struct ServerFrame {
  std::uint8_t flag = 0;
  std::string id;
  std::string body;
  platform::Value value;  // the parsed body; undefined when it is not JSON
  bool compressed() const { return flag == 1; }
};

class RawGameClient {
 public:
  using ms = std::chrono::milliseconds;
  RawGameClient() = default;
  ~RawGameClient() { close(); }
  RawGameClient(const RawGameClient&) = delete;
  RawGameClient& operator=(const RawGameClient&) = delete;

  // False when the connection is refused or does not open in time.
  bool connect(std::uint16_t port, ms timeout = ms(2000));
  bool connected() const { return fd_ >= 0; }
  void close();

  bool sendBytes(std::string_view bytes);
  bool sendPlain(const platform::Value& request);
  bool sendCoded(std::uint16_t code, const platform::Value& request);
  bool sendHeartbeat();

  // The next whole frame, or nullopt when none comes in time or the peer closed.
  std::optional<ServerFrame> readFrame(ms timeout = ms(2000));
  // True when the server closes the connection within the time (pending frames are skipped).
  bool waitClosed(ms timeout = ms(2000));

 private:
  // Reads into buf_ until it holds n bytes; false on time-out or close.
  bool fill(std::size_t n, std::chrono::steady_clock::time_point deadline);
  int fd_ = -1;
  bool peerClosed_ = false;
  std::string buf_;
};

}  // namespace standin::support
