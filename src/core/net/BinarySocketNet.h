#pragma once
// The game server link: frames and writes requests, the login and chat frames and the
// heartbeat; reads the server's frames and dispatches each on the event bus under its
// message id (a server id, else the frame is dropped), followed by the members of its synData in document order (server ids only:
// five digits, the first a zero; any other member is dropped).
//
// Lifecycle: connecting (requests dropped) -> connected (_status true, heartbeat every 30 s)
// -> lost (server or network ended it: "net_close_msg" on the bus, no retry) or failed
// (attempt refused: "net_io_error_msg" on the socket, a new attempt to the latest target
// 10 s later, without limit). close() ends the connection silently and leaves _status set,
// so the next write fails and runs the close handling.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/net/FrameReader.h"
#include "core/net/INetMessage.h"
#include "platform/formats/Bytes.h"
#include "platform/net/TcpSocket.h"
#include "platform/runtime/Timer.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace core::net {

class BinarySocketNet : public platform::net::TcpSocket, public INetMessage, public platform::HasLife {
 public:
  static constexpr std::uint16_t LOGIN_CODE = 1001;
  static constexpr std::uint16_t CHAT_CODE = 2001;
  static constexpr std::uint16_t HEART_CODE = 2004;
  static constexpr double HEART_DELAY_MS = 30000;
  static constexpr double RETRY_DELAY_MS = 10000;
  // The 16-bit length field bounds a body.
  static constexpr std::size_t MAX_BODY = 0xFFFF;
  static constexpr std::size_t MAX_CODED_BODY = 0xFFFF - 2;
  // A server id has five digits, the first a zero ("08002").
  static bool isServerId(std::string_view id);

  // With a host, starts connecting there at once.
  explicit BinarySocketNet(const std::string& host = "", int port = 0);
  ~BinarySocketNet() override;

  // Records the retry target, then starts an attempt (dropping any current connection
  // without the close handling).
  void connect(const std::string& host, int port) override;
  // Ends the connection silently and cancels a scheduled retry: a socket the client closed stays closed.
  void close() override;

  // Plain request; dropped while not connected. No object writes an empty body (00 00).
  void sendMsg(const platform::Value& request = platform::Value()) override;
  // Login frame (code 1001); the sid is not used.
  void login(const std::string& sid, const platform::Value& request);
  // Chat frame (code 2001).
  void chat(const platform::Value& request);
  void heart();
  // Writes and flushes; dropped while not connected; a failed write runs the close handling.
  void send(platform::ByteView bytes);

  bool status() const { return _status; }
  // The reply id ("06011") of the last plain request written, empty before the first: what a
  // wait that gave up was most likely waiting for.
  const std::string& lastRequest() const { return lastRequest_; }
  const std::string& host() const { return _host; }
  int port() const { return _port; }
  bool heartbeatRunning() const { return _heartTimer.running(); }
  bool retryPending() const { return _retryTimer.running(); }

  // Events of the socket's own ("net_connect_msg", "net_io_error_msg"); the platform's
  // connect event is onConnect.
  platform::net::Signal<> onNetConnectMsg;
  platform::net::Signal<> onNetIoErrorMsg;

 private:
  void opened();
  void dataArrived();
  void closeHandling();
  void errorHandling(const std::string& why);
  void retry();
  void writeCoded(std::uint16_t code, const platform::Value& request, const char* what);
  void dispatchFrame(const Frame& frame);

  std::string _host;
  int _port = 0;
  bool _status = false;
  platform::Timer _heartTimer{HEART_DELAY_MS, 0};
  platform::Timer _retryTimer{RETRY_DELAY_MS, 1};
  FrameReader _readbuffer;
  platform::Bytes scratch_;
  std::string lastRequest_;
  // Changes whenever the connection does, so a reply handler that reconnects stops the
  // reading of the old connection's frames.
  std::uint64_t connection_ = 0;
};

}  // namespace core::net
