/*
 * Moves bytes over one TCP connection at a time with Asio handlers that run from the loop.
 * connect() resolves, connects and starts a read that re-arms itself; received bytes gather in
 * inbound until readAll(). write() collects into unflushed, flush() turns that into one block in
 * outgoing, and writeNext() sends the blocks one after another. The state sits in a shared Impl,
 * which pending handlers keep alive past the TcpSocket itself.
 */
#include "platform/net/TcpSocket.h"

#include <array>
#include <deque>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "platform/net/AsioService.h"
#include "platform/util/Trace.h"

namespace platform::net {

using asio::ip::tcp;

std::vector<TcpSocket::Impl*>& TcpSocket::live() {
  // Never destroyed: sockets held by other statics may close during exit.
  static auto* v = new std::vector<Impl*>;
  return *v;
}

struct TcpSocket::Impl : std::enable_shared_from_this<TcpSocket::Impl> {
  explicit Impl(TcpSocket* o)
      : owner(o), resolver(AsioService::instance().context()), sock(AsioService::instance().context()) {
    live().push_back(this);
  }
  ~Impl() { std::erase(live(), this); }

  TcpSocket* owner;
  tcp::resolver resolver;
  tcp::socket sock;
  // Each connection has its own generation; handlers of an ended one see a stale number.
  unsigned generation = 0;
  bool open = false;
  std::vector<std::uint8_t> inbound;
  std::vector<std::uint8_t> unflushed;
  std::deque<std::vector<std::uint8_t>> outgoing;
  bool writing = false;
  bool connecting = false;
  Traffic traffic;
  std::array<std::uint8_t, 64 * 1024> readChunk{};

  // Every handler holds this state by shared pointer, so a listener may destroy the socket.
  bool current(unsigned g) const { return owner && g == generation; }

  void reset() {
    // Closing makes pending handlers run later with an error. The raised number turns them away:
    // handlers started under 1 see 2 and return, so no event follows.
    ++generation;
    asio::error_code ignored;
    resolver.cancel();
    sock.close(ignored);
    open = false;
    writing = false;
    connecting = false;
    traffic = {};
    inbound.clear();
    unflushed.clear();
    outgoing.clear();
  }

  void start(const std::string& host, int port) {
    reset();
    connecting = true;
    const unsigned g = generation;
    auto self = shared_from_this();
    resolver.async_resolve(host, std::to_string(port),
                           [self, g](const asio::error_code& ec, const tcp::resolver::results_type& results) {
                             if (!self->current(g)) return;
                             if (ec) return self->fail(ec);
                             asio::async_connect(self->sock, results,
                                                 [self, g](const asio::error_code& ec2, const tcp::endpoint&) {
                                                   if (!self->current(g)) return;
                                                   if (ec2) return self->fail(ec2);
                                                   self->opened();
                                                 });
                           });
  }

  void fail(const asio::error_code& ec) {
    asio::error_code ignored;
    sock.close(ignored);
    open = false;
    connecting = false;
    // Emitted last, as a listener may connect again or destroy the socket.
    owner->onIoError.emit(ec.message());
  }

  void opened() {
    open = true;
    connecting = false;
    asio::error_code ignored;
    // Turns off the delay that gathers small packets, so a short block does not wait for more
    // data.
    sock.set_option(tcp::no_delay(true), ignored);
    traffic.localPort = sock.local_endpoint(ignored).port();
    traffic.remotePort = sock.remote_endpoint(ignored).port();
    // The read starts before the event because an onConnect listener may close or destroy the
    // socket.
    readMore();
    owner->onConnect.emit();
  }

  void readMore() {
    const unsigned g = generation;
    auto self = shared_from_this();
    sock.async_read_some(asio::buffer(readChunk), [self, g](const asio::error_code& ec, std::size_t n) {
      if (!self->current(g)) return;
      if (ec) return self->lost(ec);
      self->traffic.received += n;
      self->inbound.insert(self->inbound.end(), self->readChunk.begin(), self->readChunk.begin() + n);
      // readChunk is free again once copied to inbound. The next read is armed before onData,
      // since a listener may close the socket or destroy it, which clears owner.
      self->readMore();
      self->owner->onData.emit();
    });
  }

  // The peer or the network ended an open connection: one close event.
  void lost(const asio::error_code& ec) {
    if (!open) return;
    JH_TRACE("net", "tcp connection ended: ", ec.message());
    open = false;
    // A read and a write can fail together; the first raises the number, so the second returns
    // early and onClose comes once. inbound is kept, so bytes that already arrived can still be
    // read.
    ++generation;
    asio::error_code ignored;
    sock.close(ignored);
    outgoing.clear();
    unflushed.clear();
    writing = false;
    owner->onClose.emit();
  }

  void writeNext() {
    // One write at a time keeps the blocks in order and unmixed.
    if (writing || outgoing.empty()) return;
    writing = true;
    const unsigned g = generation;
    auto self = shared_from_this();
    // The buffer points into the front block, which stays in place while flush() adds blocks at
    // the back of the deque.
    asio::async_write(sock, asio::buffer(outgoing.front()), [self, g](const asio::error_code& ec, std::size_t n) {
      if (!self->current(g)) return;
      self->writing = false;
      if (ec) return self->lost(ec);
      self->traffic.sent += n;
      self->outgoing.pop_front();
      self->writeNext();
    });
  }
};

TcpSocket::TcpSocket() : impl_(std::make_shared<Impl>(this)) {}

TcpSocket::~TcpSocket() {
  impl_->reset();
  impl_->owner = nullptr;
}

void TcpSocket::connect(const std::string& host, int port) { impl_->start(host, port); }

void TcpSocket::close() { impl_->reset(); }

bool TcpSocket::connected() const { return impl_->open; }

std::vector<TcpSocket::Traffic> TcpSocket::allTraffic() {
  std::vector<Traffic> out;
  for (const Impl* i : live()) {
    // Destroyed sockets whose Impl still waits for its last handlers are left out.
    if (!i->owner) continue;
    Traffic t = i->traffic;
    t.open = i->open;
    t.busy = i->connecting || i->writing || !i->outgoing.empty();
    out.push_back(t);
  }
  return out;
}

std::size_t TcpSocket::bytesAvailable() const { return impl_->inbound.size(); }

void TcpSocket::readAll(std::vector<std::uint8_t>& out) {
  // Appends, so whatever out already holds stays in front.
  out.insert(out.end(), impl_->inbound.begin(), impl_->inbound.end());
  impl_->inbound.clear();
}

bool TcpSocket::write(const std::uint8_t* data, std::size_t size) {
  if (!impl_->open) return false;
  impl_->unflushed.insert(impl_->unflushed.end(), data, data + size);
  return true;
}

bool TcpSocket::flush() {
  if (!impl_->open) return false;
  if (impl_->unflushed.empty()) return true;
  // Writes of 3 and 5 bytes before one flush() leave as a single block of 8.
  impl_->outgoing.push_back(std::move(impl_->unflushed));
  // A moved-from vector has no promised content, so it is cleared before the next write().
  impl_->unflushed.clear();
  impl_->writeNext();
  return true;
}

}  // namespace platform::net
