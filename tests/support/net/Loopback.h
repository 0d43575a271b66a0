#pragma once
// Loopback helpers for network tests: a plain TCP server on 127.0.0.1 driven from the test's
// own thread, and a bounded pump of the runtime's I/O poll.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testnet {

// Polls the runtime's I/O, the clock held, until pred() holds with the line quiet (waitUntil);
// timeoutMs is only a safety net and never less than kWallSafetyMs.
bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 3000);
// Polls the runtime's I/O for a short real time, for "nothing more happens" checks against a raw
// server; with a stand-in, what is on the line is settled first.
void pumpFor(int ms);
// A loopback port on which nothing listens.
int unusedPort();

class TcpTestServer {
 public:
  // On an ephemeral port, or on the given one.
  explicit TcpTestServer(int port = 0);
  ~TcpTestServer();
  TcpTestServer(const TcpTestServer&) = delete;
  TcpTestServer& operator=(const TcpTestServer&) = delete;

  int port() const { return port_; }
  // Takes a waiting connection (closing the earlier client); false when none waits.
  bool tryAccept();
  // Pumps the client side until a connection is accepted.
  bool acceptWithin(int timeoutMs = 3000);
  bool hasClient() const { return client_ >= 0; }

  void send(const std::vector<std::uint8_t>& bytes);
  void send(std::string_view bytes);
  // Reads what the client sent so far into received(); true when the client has closed.
  bool drain();
  // Pumps until at least n bytes have arrived in total.
  bool receiveWithin(std::size_t n, int timeoutMs = 3000);
  std::vector<std::uint8_t>& received() { return received_; }
  void closeClient();
  int acceptedCount() const { return accepted_; }

 private:
  int listen_ = -1;
  int client_ = -1;
  int port_ = 0;
  int accepted_ = 0;
  std::vector<std::uint8_t> received_;
};

// Builders of server frames: 32-bit length, flag, then the payload (id and body).
std::vector<std::uint8_t> serverFrame(std::string_view id, std::string_view body, bool compressed = false);
std::vector<std::uint8_t> rawFrame(std::uint8_t flag, const std::vector<std::uint8_t>& payload);
std::vector<std::uint8_t> zlibCompress(std::string_view bytes);
std::vector<std::uint8_t> bytesOf(std::string_view s);

}  // namespace testnet
