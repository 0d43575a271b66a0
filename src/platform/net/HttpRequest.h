#pragma once
// HTTP client request of the runtime, on libcurl's multi interface polled by the loop.
// GET puts the variables into the query string, POST into a form-encoded body; only
// http and https addresses work. One outcome per load: onComplete (a 2xx or 3xx answer, body
// kept) or onIoError (transport failure or an HTTP status of 400 and above). Any other scheme,
// for the address or a redirect, is refused before a transfer, as an I/O error. Events come on
// the main thread; a new load() or cancel() abandons the running one silently.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/Signal.h"

namespace platform::net {

class HttpRequest {
 public:
  enum class Format { Text, Binary };
  struct Transfer;

  // Setting "net.http_body_cap" (bytes), default 64 MiB: a longer body is an I/O error.
  static constexpr std::size_t kDefaultBodyCap = 64u * 1024u * 1024u;
  static std::size_t bodyCap();
  // Setting "net.http_idle_timeout_s", default 60: connecting, or a transfer that stalls, for
  // longer is an I/O error.
  static constexpr int kDefaultIdleTimeoutSeconds = 60;
  static int idleTimeoutSeconds();
  // Transfers started and not yet finished, over every request.
  static int transfersInFlight();

  HttpRequest();
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& url() const { return url_; }
  // "GET" or "POST" (any other text is sent as a custom method without a body).
  void setMethod(std::string method) { method_ = std::move(method); }
  const std::string& method() const { return method_; }
  void setFormat(Format f) { format_ = f; }
  Format format() const { return format_; }
  void addHeader(std::string name, std::string value);
  // A name set twice keeps its first position and its last value.
  void setVariable(const std::string& name, std::string value);
  void clearVariables() { vars_.clear(); }
  const std::vector<std::pair<std::string, std::string>>& variables() const { return vars_; }

  // False when the request cannot even start (no address, client unavailable); no event follows.
  bool load();
  void cancel();
  bool running() const;

  // Of the latest finished load.
  long status() const { return status_; }
  // The address or a redirect was refused by the scheme rule: the same load would be refused
  // again, so a caller must not retry it.
  bool refused() const { return refused_; }
  // The body as text (Text format) or raw bytes (Binary format), in the same container.
  const std::string& data() const { return body_; }
  std::vector<std::uint8_t> bytes() const { return {body_.begin(), body_.end()}; }

  Signal<> onComplete;
  Signal<const std::string&> onIoError;

 private:
  friend class HttpService;
  void finished(int curlCode, long httpStatus, std::string body, std::string error);

  std::string url_;
  std::string method_ = "GET";
  Format format_ = Format::Text;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::vector<std::pair<std::string, std::string>> vars_;
  std::shared_ptr<Transfer> transfer_;
  long status_ = 0;
  bool refused_ = false;
  std::string body_;
};

}  // namespace platform::net
