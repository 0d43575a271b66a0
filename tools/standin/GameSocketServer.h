#pragma once
// TCP side of the stand-in: one io thread, loopback only, sessions that read client frames
// and write whatever the handler gives them. All public calls are safe from any thread.
#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "standin/Frames.h"

namespace standin {

class GameSocketServer {
 public:
  struct Handler {
    std::function<void(int session)> onOpen;
    std::function<void(int session, const ClientFrame&)> onFrame;
    std::function<void(int session, const std::string& why)> onMalformed;
    std::function<void(int session, const std::string& why)> onClosed;
    // Runs on the io thread every tick interval while the server runs.
    std::function<void()> onTick;
  };

  explicit GameSocketServer(Handler handler, std::chrono::milliseconds tick = std::chrono::milliseconds(20));
  ~GameSocketServer();
  GameSocketServer(const GameSocketServer&) = delete;
  GameSocketServer& operator=(const GameSocketServer&) = delete;

  // Binds 127.0.0.1:port (0 = a free one) and starts the io thread. False when the bind fails.
  bool start(std::uint16_t port, std::string& error);
  void stop();
  std::uint16_t port() const { return port_; }

  void send(int session, std::string bytes);
  void broadcast(std::string bytes);
  // Ends a session from the server's side; `why` reaches onClosed.
  void close(int session, std::string why);
  void closeAll(std::string why);
  // Closes or reopens the listening socket on the same port (connections are then refused by TCP);
  // done when it returns.
  void setListening(bool on);
  // Runs fn on the io thread and waits for it (bounded); false on time-out or when stopped.
  bool runSync(std::function<void()> fn, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  void post(std::function<void()> fn);

  // What crossed each open session, for a peer that must know when the line is quiet.
  struct SessionTraffic {
    std::uint16_t peerPort = 0;
    std::uint64_t consumed = 0;  // bytes read and handled
    std::uint64_t written = 0;   // bytes handed to the kernel
    bool writing = false;        // a write queued or under way
  };
  struct Traffic {
    int postsPending = 0;  // work posted to the io thread and not yet run
    std::vector<SessionTraffic> sessions;
  };
  Traffic traffic() const;

 private:
  class Session;
  void openAcceptor(std::string* error);
  void accept();
  void armTick();
  void drop(int session, const std::string& why, bool notify);
  void account(int session, const std::function<void(SessionTraffic&)>& change);

  Handler handler_;
  std::chrono::milliseconds tickEvery_;
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer tick_;
  std::thread thread_;
  std::uint16_t port_ = 0;
  std::atomic<bool> running_{false};
  bool listening_ = false;
  int nextSession_ = 1;
  std::map<int, std::shared_ptr<Session>> sessions_;
  mutable std::mutex trafficMu_;  // traffic_ and posts_, written on the io thread
  std::map<int, SessionTraffic> traffic_;
  int posts_ = 0;
};

}  // namespace standin
