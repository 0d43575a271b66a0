#pragma once
// The stand-in's HTTP server (cpp-httplib kept behind this class), bound to 127.0.0.1.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace standin {

class HttpService {
 public:
  struct Request {
    std::string method;
    std::string path;
    // Percent-decoded query parameters, in order.
    std::vector<std::pair<std::string, std::string>> query;
    std::string body;
    std::string param(const std::string& key) const;
    bool has(const std::string& key) const;
  };
  struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
  };
  using Route = std::function<Response(const Request&)>;

  HttpService();
  ~HttpService();
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  // Exact paths only; every other path is 404.
  void get(const std::string& path, Route route);
  void post(const std::string& path, Route route);
  bool start(std::uint16_t port, std::string& error);
  void stop();
  bool running() const;
  std::uint16_t port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace standin
