/*
 * Fetches HTTP answers for tests in two ways that share one result type. httpGet() and httpPost()
 * both go through perform(), which differs only by whether a body pointer is given, while
 * rawHttpGet() writes its own request to a loopback socket and splits the answer by hand. Failure
 * is reported by a status of 0, not by an exception.
 */
#include "support/standin/HttpGet.h"

#include <curl/curl.h>

#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace standin::support {
namespace {

size_t collect(char* data, size_t size, size_t n, void* out) {
  // Returning fewer bytes than were offered would make libcurl abort the transfer.
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

HttpResult perform(const std::string& url, const std::string* postBody, std::chrono::milliseconds timeout) {
  HttpResult r;
  CURL* c = curl_easy_init();
  if (!c) return r;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a threaded process; the
  // next option stops proxy settings in the environment from diverting local requests.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  if (postBody) {
    // libcurl keeps this pointer without copying, so the body must live until the transfer ends.
    // The explicit size lets it hold zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBody->c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
  }
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(c);
  return r;
}

}  // namespace

HttpResult httpGet(const std::string& url, std::chrono::milliseconds timeout) { return perform(url, nullptr, timeout); }

HttpResult httpPost(const std::string& url, const std::string& body, std::chrono::milliseconds timeout) {
  return perform(url, &body, timeout);
}

HttpResult rawHttpGet(std::uint16_t port, const std::string& rawTarget, std::chrono::milliseconds timeout) {
  HttpResult r;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return r;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    const std::string req = "GET " + rawTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    std::string all;
    // One deadline covers all reads, so a slow trickle cannot extend the wait. The status is read
    // from offset 9, just past "HTTP/1.1 ", giving 404 for "HTTP/1.1 404 Not Found".
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fd, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1) break;
      char chunk[4096];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      all.append(chunk, static_cast<std::size_t>(n));
    }
    // "HTTP/1.1 404 Not Found\r\n..."
    if (all.rfind("HTTP/", 0) == 0 && all.size() > 12) r.status = std::strtol(all.c_str() + 9, nullptr, 10);
    const auto split = all.find("\r\n\r\n");
    if (split != std::string::npos) r.body = all.substr(split + 4);
  }
  ::close(fd);
  return r;
}

}  // namespace standin::support
