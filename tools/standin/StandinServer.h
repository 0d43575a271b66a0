#pragma once
// The stand-in game server and account service: the game socket with the real framing, the
// account host over HTTP, answers from fixture files, and a control surface for tests.
// Listens on 127.0.0.1 only. Runs on its own threads; every call here is thread-safe.
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "standin/Accounts.h"
#include "standin/FixtureStore.h"
#include "standin/RequestLog.h"
#include "standin/StandinHttp.h"

namespace standin {

class GameSocketServer;

using Clock = std::function<std::chrono::steady_clock::time_point()>;

struct StandinOptions {
  std::filesystem::path fixtures;  // empty: the fixtures beside the sources
  std::string scenario = "default";
  std::uint16_t httpPort = 8888;   // 0: a free port
  std::uint16_t gamePort = 9999;   // 0: a free port
  // Share of server frames sent zlib-compressed (0 none, 1 all); the first frame of a
  // connection is compressed whenever the share is above 0.
  double compressShare = 0.5;
  // Whether the socket login checks passport and auth_key against the accounts.
  bool checkAuthKey = true;
  // Whether the HTTP control endpoints under /_standin/ are served.
  bool httpControl = true;
  // Local play: a role created is kept for its account as a standing reply, and chat lines are
  // echoed back on their channel. Off for tests, which push what they expect.
  bool localPlay = false;
  Clock clock;                     // empty: the steady clock
  std::ostream* trace = nullptr;   // one line per event when set (no bodies, no secrets)

  // Defaults from platform::Settings ("standin.*" keys), the documented values otherwise.
  static StandinOptions fromSettings();
};

enum class Compression { Auto, On, Off };

class StandinServer {
 public:
  explicit StandinServer(StandinOptions options = {});
  ~StandinServer();
  StandinServer(const StandinServer&) = delete;
  StandinServer& operator=(const StandinServer&) = delete;

  bool start(std::string& error);
  void stop();
  bool running() const;

  std::uint16_t httpPort() const;
  std::uint16_t gamePort() const;
  std::string httpBase() const;  // "http://127.0.0.1:<port>"
  // The game socket's side, for its traffic counts.
  const GameSocketServer& game() const { return *game_; }

  // ---- Fixtures ----
  bool setScenario(const std::string& name);  // also reloads the accounts of that scenario
  std::string scenario() const;
  FixtureStore& fixtures() { return fixtures_; }
  Accounts& accounts() { return accounts_; }

  // ---- Control: socket replies (keyed by the reply id of the request kind, e.g. "02006") ----
  // The next answers to that kind, in order, before the fixture is used again.
  void queueReply(const std::string& id, std::string body, Compression c = Compression::Auto);
  void queueRefusal(const std::string& id, const std::string& err);
  void queueSilence(const std::string& id);
  // Every later answer of that kind to that account is this body (it never leaves the queue;
  // a newer one for the same kind and account replaces it).
  void queueStandingReply(const std::string& id, const std::string& passport, std::string body);
  void clearQueues();
  std::size_t queued(const std::string& id) const;
  // Sends a frame now to every open connection; returns how many got it.
  int push(const std::string& id, const std::string& body, Compression c = Compression::Auto);
  // Writes these bytes as they stand to every open connection (split or broken server frames).
  int pushRaw(const std::string& bytes);
  // Pushes the fixture of that id; false when there is none.
  bool pushFixture(const std::string& id, Compression c = Compression::Auto);
  void dropConnections();
  // Stops listening for that long (by the stand-in's clock); connection attempts fail meanwhile.
  void refuseConnectionsFor(std::chrono::milliseconds d);
  bool refusingConnections() const;
  int openConnections() const;
  void setCompressShare(double share);
  // Runs the timed checks now (a test that drives a manual clock calls this after advancing it).
  void checkTimers();

  // ---- Control: HTTP replies, keyed by route: "serverList", "gateway.1", "gateway.2",
  //      "gateway.3", "archive" ----
  void queueHttp(const std::string& route, int status, std::string body);

  // ---- What happened ----
  RequestLog& log() { return log_; }
  const RequestLog& log() const { return log_; }

  // The configuration archive of the current scenario; nullopt when it cannot be built.
  std::optional<std::string> configArchive() const;
  // The server list of the current scenario with host and ports filled in.
  std::optional<std::string> serverList() const;

 private:
  struct QueuedReply {
    bool silence = false;
    std::string body;
    Compression compression = Compression::Auto;
    std::string passport;  // standing replies only: the account it answers
    bool standing = false;
  };
  struct HttpReply {
    int status = 200;
    std::string body;
  };
  struct SessionState {
    std::string passport;
    std::uint64_t framesSent = 0;
  };

  void trace(const std::string& line) const;
  std::chrono::steady_clock::time_point now() const;
  std::optional<QueuedReply> popQueued(const std::string& id, const std::string& passport);
  std::optional<HttpReply> popHttp(const std::string& route);
  void installHttpRoutes();
  void installStoreRoutes();  // StoreRoutes.cpp
  // Logs a request for the tests; the trace names the route only, as addresses may carry tokens.
  void logHttp(const std::string& route, const HttpService::Request& r);
  // A reply queued for the route, or the route's own answer.
  template <class Fallback>
  HttpService::Response queuedOr(const std::string& route, Fallback fallback) {
    if (auto q = popHttp(route)) return HttpService::Response{q->status, q->body};
    return fallback();
  }

  // io thread only
  void onOpen(int session);
  void onFrame(int session, std::uint16_t code, const std::string& body);
  void onMalformed(int session, const std::string& why);
  void onClosed(int session, const std::string& why);
  void onTick();
  void sendFrame(int session, const std::string& id, const std::string& body, Compression c);
  // Which variant of a fixture the account is served.
  RoleState roleState(const std::string& passport) const;
  void answer(int session, const std::string& id, const platform::Value& request);
  // Local play (LocalPlay.cpp).
  void keepCreatedRole(const std::string& passport, const platform::Value& request);
  void echoChat(int session, const platform::Value& request);

  StandinOptions options_;
  FixtureStore fixtures_;
  Accounts accounts_;
  RequestLog log_;
  mutable std::mutex mu_;  // queues, share, refusal window
  std::map<std::string, std::deque<QueuedReply>> queues_;
  std::map<std::string, std::deque<HttpReply>> httpQueues_;
  double compressShare_;
  bool refusing_ = false;
  std::chrono::steady_clock::time_point refuseUntil_{};
  std::map<int, SessionState> sessions_;  // io thread only
  std::unique_ptr<GameSocketServer> game_;
  std::unique_ptr<HttpService> http_;
  mutable std::mutex traceMu_;
};

}  // namespace standin
