#include "standin/StandinHttp.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

namespace standin {

struct HttpService::Impl {
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> running{false};
  std::uint16_t port = 0;
};

std::string HttpService::Request::param(const std::string& key) const {
  for (const auto& [k, v] : query)
    if (k == key) return v;
  return {};
}

bool HttpService::Request::has(const std::string& key) const {
  for (const auto& [k, v] : query)
    if (k == key) return true;
  return false;
}

HttpService::HttpService() : impl_(std::make_unique<Impl>()) {
  // Few workers, so that stop() returns quickly.
  impl_->server.new_task_queue = [] { return new httplib::ThreadPool(4); };
  // The library also waits this long for the first request of a connection and then closes it
  // unanswered: at 1 s a loaded machine's client, connected but not yet sending, got an empty reply.
  impl_->server.set_keep_alive_timeout(5);
  // One request per connection ("Connection: close"), so no idle kept connection holds up stop()
  // and none is dropped under a client that is about to reuse it.
  impl_->server.set_keep_alive_max_count(1);
  // The library's default adds SO_REUSEPORT, which would let a second stand-in share the port
  // and take half the connections; a taken port must fail to bind instead.
  impl_->server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  impl_->server.set_read_timeout(5, 0);
  impl_->server.set_write_timeout(5, 0);
}

HttpService::~HttpService() { stop(); }

namespace {


void serve(const HttpService::Route& route, const httplib::Request& req, httplib::Response& res) {
  HttpService::Request r;
  r.method = req.method;
  r.path = req.path;
  r.body = req.body;
  for (const auto& [k, v] : req.params) r.query.emplace_back(k, v);
  HttpService::Response out = route(r);
  res.status = out.status;
  res.set_content(out.body, out.contentType.c_str());
}

// httplib takes patterns as regular expressions; our paths are literal.
std::string literal(const std::string& path) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(path, special, R"(\$&)");
}

}  // namespace

void HttpService::get(const std::string& path, Route route) {
  impl_->server.Get(literal(path), [route = std::move(route)](const httplib::Request& req, httplib::Response& res) {
    serve(route, req, res);
  });
}

void HttpService::post(const std::string& path, Route route) {
  impl_->server.Post(literal(path), [route = std::move(route)](const httplib::Request& req, httplib::Response& res) {
    serve(route, req, res);
  });
}

bool HttpService::start(std::uint16_t port, std::string& error) {
  if (impl_->running) return true;
  int bound = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1") : -1;
  if (port != 0) bound = impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
  if (bound <= 0) {
    error = "cannot bind 127.0.0.1";
    return false;
  }
  impl_->port = static_cast<std::uint16_t>(bound);
  impl_->running = true;
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // stop() only closes the socket of a running server: wait until it runs (bounded).
  for (int i = 0; i < 2000 && !impl_->server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void HttpService::stop() {
  if (!impl_->running) return;
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
  impl_->running = false;
}

bool HttpService::running() const { return impl_->running; }
std::uint16_t HttpService::port() const { return impl_->port; }

}  // namespace standin
