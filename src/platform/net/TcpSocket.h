#pragma once
// TCP client socket of the runtime: non-blocking, driven by the loop's I/O poll.
// Events come on the main thread: onConnect when the connection opens, onClose when the peer
// or the network ends it, onIoError when an attempt fails, onData when bytes arrived.
// close() and a new connect() end the current connection silently (no events).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Signal.h"

namespace platform::net {

class TcpSocket {
 public:
  TcpSocket();
  virtual ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // Host name or address. Drops any connection that is open or being opened, and the
  // bytes it left unread or unsent.
  virtual void connect(const std::string& host, int port);
  virtual void close();
  bool connected() const;

  std::size_t bytesAvailable() const;
  // Appends every received byte to out and empties the receive buffer.
  void readAll(std::vector<std::uint8_t>& out);

  // Both fail (false) while not connected. Written bytes go out on flush.
  bool write(const std::uint8_t* data, std::size_t size);
  bool write(const std::vector<std::uint8_t>& bytes) { return write(bytes.data(), bytes.size()); }
  bool flush();

  // What one connection moved so far, for a peer that must know when the line is quiet.
  struct Traffic {
    std::uint16_t localPort = 0;
    std::uint16_t remotePort = 0;
    bool open = false;
    bool busy = false;  // resolving, connecting or writing
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
  };
  // Every live socket's traffic, main thread only.
  static std::vector<Traffic> allTraffic();

  Signal<> onConnect;
  Signal<> onClose;
  Signal<const std::string&> onIoError;
  Signal<> onData;

 private:
  struct Impl;
  // Main thread only, like every handler.
  static std::vector<Impl*>& live();
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform::net
