/*
 * Runs a loopback TCP server on one io thread that turns client bytes into frames for the handler
 * and writes queued replies back. Sessions live in sessions_, which is used on the io thread;
 * calls such as send() and closeAll() reach it by posting work there. Byte counts and pending
 * posts are kept apart under trafficMu_, so that traffic() can be called from other threads. A
 * session ends through drop(), which reports it to the handler, or through stop(), which does not.
 */
#include "standin/GameSocketServer.h"

#include <deque>
#include <future>

namespace standin {

using asio::ip::tcp;

// One client connection. Its pending handlers hold a shared_ptr to it, so it outlives its removal
// from sessions_ until they have run. That needs shared_from_this(), which is why reading begins
// in start() and not in the constructor.
class GameSocketServer::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(GameSocketServer& owner, int id, tcp::socket socket)
      : owner_(owner), id_(id), socket_(std::move(socket)) {}

  void start() { read(); }

  void write(std::string bytes) {
    if (!open_) return;
    owner_.account(id_, [](SessionTraffic& t) { t.writing = true; });
    queue_.push_back(std::move(bytes));
    // Just one async_write may be in progress, or the bytes of two messages could mix. A size of 1
    // means that nothing was being written; otherwise the completion of the current write picks
    // this message up.
    if (queue_.size() == 1) writeNext();
  }

  void shut() {
    // Cleared before the socket closes, so that the handlers this aborts return at once and do not
    // report the session as failed.
    open_ = false;
    asio::error_code ec;
    socket_.shutdown(tcp::socket::shutdown_both, ec);
    socket_.close(ec);
  }

 private:
  void read() {
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(buf_), [this, self](const asio::error_code& ec, std::size_t n) {
      if (!open_) return;
      if (ec) {
        owner_.drop(id_, ec == asio::error::eof ? "closed by the client" : ec.message(), true);
        return;
      }
      reader_.feed(buf_, n);
      ClientFrame frame;
      std::string error;
      // One read may hold several frames or part of one; what is left over stays in reader_ for
      // the next read.
      for (;;) {
        auto r = reader_.next(frame, error);
        if (r == ClientFrameReader::Result::NeedMore) break;
        if (r == ClientFrameReader::Result::Malformed) {
          if (owner_.handler_.onMalformed) owner_.handler_.onMalformed(id_, error);
          // If onMalformed has already closed the session, this finds nothing to drop, and
          // onClosed is not called a second time.
          owner_.drop(id_, "malformed frame: " + error, true);
          return;
        }
        if (owner_.handler_.onFrame) owner_.handler_.onFrame(id_, frame);
        if (!open_) return;  // the handler may have closed us
      }
      // Counted once handled, so that a reply posted by the handler is seen as pending first.
      owner_.account(id_, [n](SessionTraffic& t) { t.consumed += n; });
      read();
    });
  }

  void writeNext() {
    auto self = shared_from_this();
    asio::async_write(socket_, asio::buffer(queue_.front()), [this, self](const asio::error_code& ec, std::size_t n) {
      if (!open_) return;
      if (ec) {
        owner_.drop(id_, "write failed: " + ec.message(), true);
        return;
      }
      // The message stays in the queue until now because asio::buffer refers to its bytes without
      // copying them.
      queue_.pop_front();
      owner_.account(id_, [n, more = !queue_.empty()](SessionTraffic& t) {
        t.written += n;
        t.writing = more;
      });
      if (!queue_.empty()) writeNext();
    });
  }

  GameSocketServer& owner_;
  int id_;
  tcp::socket socket_;
  char buf_[8192];
  ClientFrameReader reader_;
  std::deque<std::string> queue_;
  bool open_ = true;
};

// work_ keeps io_.run() from returning while there is nothing to do.
GameSocketServer::GameSocketServer(Handler handler, std::chrono::milliseconds tick)
    : handler_(std::move(handler)), tickEvery_(tick), work_(io_.get_executor()), acceptor_(io_), tick_(io_) {}

GameSocketServer::~GameSocketServer() { stop(); }

// Each step runs only if the ones before it succeeded, and reuse_address must be set before bind
// to have an effect. The message is taken before close(), which overwrites ec.
void GameSocketServer::openAcceptor(std::string* error) {
  asio::error_code ec;
  const tcp::endpoint ep(asio::ip::make_address_v4("127.0.0.1"), port_);
  acceptor_.open(ep.protocol(), ec);
  if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor_.bind(ep, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    if (error) *error = ec.message();
    acceptor_.close(ec);
    listening_ = false;
    return;
  }
  // Port 0 lets the system choose. Storing the chosen number makes a later setListening(true) open
  // the same port again.
  port_ = acceptor_.local_endpoint().port();
  listening_ = true;
  accept();
}

// The acceptor and timer are set up before the thread exists, so this needs no posting. A second
// call while running returns true and ignores the new port.
bool GameSocketServer::start(std::uint16_t port, std::string& error) {
  if (running_) return true;
  port_ = port;
  error.clear();
  openAcceptor(&error);
  if (!listening_) return false;
  running_ = true;
  armTick();
  thread_ = std::thread([this] { io_.run(); });
  return true;
}

void GameSocketServer::accept() {
  acceptor_.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
    if (ec) return;  // closed acceptor or stopping
    const int id = nextSession_++;
    asio::error_code peerError;
    // Read before the socket is moved into the session. If the peer has already gone, the error
    // form gives port 0 instead of throwing.
    const std::uint16_t peerPort = socket.remote_endpoint(peerError).port();
    auto s = std::make_shared<Session>(*this, id, std::move(socket));
    sessions_[id] = s;
    {
      std::lock_guard<std::mutex> lock(trafficMu_);
      traffic_[id].peerPort = peerPort;
    }
    // The session and its traffic entry are registered by now, so onOpen may already send to or
    // close this id. Reading starts afterwards, so onOpen comes before the first onFrame.
    if (handler_.onOpen) handler_.onOpen(id);
    s->start();
    if (listening_) accept();
  });
}

void GameSocketServer::armTick() {
  tick_.expires_after(tickEvery_);
  tick_.async_wait([this](const asio::error_code& ec) {
    if (ec || !running_) return;
    if (handler_.onTick) handler_.onTick();
    // The timer is set again after the handler returns, so ticks never overlap and a slow handler
    // delays the next one.
    armTick();
  });
}

// The entry is erased before onClosed runs, so a handler that closes the same session again has no
// effect. The local s keeps the session alive through shut().
void GameSocketServer::drop(int session, const std::string& why, bool notify) {
  auto it = sessions_.find(session);
  if (it == sessions_.end()) return;
  auto s = it->second;
  sessions_.erase(it);
  {
    std::lock_guard<std::mutex> lock(trafficMu_);
    traffic_.erase(session);
  }
  s->shut();
  if (notify && handler_.onClosed) handler_.onClosed(session, why);
}

void GameSocketServer::stop() {
  if (!running_) return;
  // The teardown runs on the io thread because the sessions and the acceptor are used there.
  runSync([this] {
    running_ = false;
    asio::error_code ec;
    tick_.cancel();
    acceptor_.close(ec);
    listening_ = false;
    auto all = sessions_;
    sessions_.clear();
    {
      std::lock_guard<std::mutex> lock(trafficMu_);
      traffic_.clear();
    }
    for (auto& [id, s] : all) s->shut();
  });
  running_ = false;
  work_.reset();
  io_.stop();
  if (thread_.joinable()) thread_.join();
}

// The count rises before the work is queued and falls after fn has run, so traffic() never misses
// work in between. The lock is taken after fn() because fn may reach account(), which locks the
// same mutex.
void GameSocketServer::post(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> lock(trafficMu_);
    ++posts_;
  }
  asio::post(io_, [this, fn = std::move(fn)] {
    fn();
    std::lock_guard<std::mutex> lock(trafficMu_);
    --posts_;
  });
}

// change runs with trafficMu_ held, so it must not lock it again. A session already dropped is
// ignored.
void GameSocketServer::account(int session, const std::function<void(SessionTraffic&)>& change) {
  std::lock_guard<std::mutex> lock(trafficMu_);
  auto it = traffic_.find(session);
  if (it != traffic_.end()) change(it->second);
}

GameSocketServer::Traffic GameSocketServer::traffic() const {
  std::lock_guard<std::mutex> lock(trafficMu_);
  Traffic t;
  t.postsPending = posts_;
  for (const auto& [id, s] : traffic_) t.sessions.push_back(s);
  return t;
}

// On the io thread fn runs directly, since waiting there would block the thread that has to run
// it. False means not running or timed out; after a timeout fn may still run later, so what it
// refers to must live on. The promise is shared for the same reason.
bool GameSocketServer::runSync(std::function<void()> fn, std::chrono::milliseconds timeout) {
  if (!running_) return false;
  if (thread_.get_id() == std::this_thread::get_id()) {
    fn();
    return true;
  }
  auto done = std::make_shared<std::promise<void>>();
  auto fut = done->get_future();
  asio::post(io_, [fn = std::move(fn), done] {
    fn();
    done->set_value();
  });
  return fut.wait_for(timeout) == std::future_status::ready;
}

// The session is looked up when the work runs, so bytes for one closed in the meantime are dropped
// silently.
void GameSocketServer::send(int session, std::string bytes) {
  post([this, session, bytes = std::move(bytes)]() mutable {
    auto it = sessions_.find(session);
    if (it != sessions_.end()) it->second->write(std::move(bytes));
  });
}

void GameSocketServer::broadcast(std::string bytes) {
  post([this, bytes = std::move(bytes)] {
    for (auto& [id, s] : sessions_) s->write(bytes);
  });
}

void GameSocketServer::close(int session, std::string why) {
  // At once on the io thread, so that frames already buffered behind a bad one are not handled.
  if (thread_.get_id() == std::this_thread::get_id())
    drop(session, why, true);
  else
    post([this, session, why = std::move(why)] { drop(session, why, true); });
}

void GameSocketServer::closeAll(std::string why) {
  post([this, why = std::move(why)] {
    // The ids are copied first because drop() erases from sessions_, which would invalidate the
    // loop's iterator.
    std::vector<int> ids;
    for (auto& [id, s] : sessions_) ids.push_back(id);
    for (int id : ids) drop(id, why, true);
  });
}

// Switching off closes just the acceptor; open sessions carry on. Asking for the current state
// does nothing.
void GameSocketServer::setListening(bool on) {
  auto apply = [this, on] {
    if (!running_ || on == listening_) return;
    if (on) {
      openAcceptor(nullptr);
    } else {
      asio::error_code ec;
      acceptor_.close(ec);
      listening_ = false;
    }
  };
  if (thread_.get_id() == std::this_thread::get_id())
    apply();
  else
    runSync(apply);
}

}  // namespace standin
