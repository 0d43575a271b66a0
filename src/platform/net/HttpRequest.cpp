/*
 * Runs HTTP loads on one shared libcurl multi handle without blocking. load() builds a Transfer
 * and hands it to HttpService, which drives the active ones on each loop pass and reports back
 * through finished(), where the event is emitted. A Transfer is shared by the request and the
 * service, and cancel() clears its owner pointer, so a late result finds nobody to report to.
 * Results never arrive inside load(), only from poll().
 */
#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/net/UrlEncode.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace platform::net {

// Everything libcurl points into during a load. It uses the post fields, the error buffer and the
// header list in place and does not copy them, so they must live as long as the easy handle.
struct HttpRequest::Transfer {
  HttpRequest* owner = nullptr;
  std::size_t bodyCap = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string postFields;
  char error[CURL_ERROR_SIZE] = {0};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

// The one multi handle of the runtime, polled once per loop pass (never blocks).
class HttpService {
 public:
  static HttpService& instance() {
    static HttpService* service = new HttpService();  // lives to the end of the process
    return *service;
  }

  bool available() const { return multi_ != nullptr; }
  int inFlight() const { return static_cast<int>(active_.size()); }

  bool add(const std::shared_ptr<HttpRequest::Transfer>& t) {
    if (!multi_ || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) return false;
    active_[t->easy] = t;
    return true;
  }

  void remove(CURL* easy) {
    auto it = active_.find(easy);
    if (it == active_.end()) return;
    // A handle must leave the multi before it is cleaned up, and erasing the entry may drop the
    // last reference.
    curl_multi_remove_handle(multi_, easy);
    active_.erase(it);
  }

  // A request refused before its transfer still reports, on the next pass like any other.
  void refuse(const std::shared_ptr<HttpRequest::Transfer>& t) { refused_.push_back(t); }

  void poll() {
    if (!refused_.empty()) {
      std::vector<std::shared_ptr<HttpRequest::Transfer>> refused;
      // Swapped out first: a handler may load another refused address, which then waits in
      // refused_ for the next pass.
      refused.swap(refused_);
      for (auto& t : refused)
        if (t->owner) t->owner->finished(CURLE_UNSUPPORTED_PROTOCOL, 0, std::string(), "address scheme refused");
    }
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active_.find(msg->easy_handle);
      if (it == active_.end()) continue;
      std::shared_ptr<HttpRequest::Transfer> t = it->second;
      // Read before remove(), since msg is no longer valid once the handle has left the multi.
      const CURLcode code = msg->data.result;
      remove(t->easy);
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      // The owner may start another load or die inside its handlers: t stays alive meanwhile.
      if (t->owner) t->owner->finished(code, status, std::move(t->body), t->error);
    }
  }

 private:
  HttpService() {
    // Without a multi handle add() and available() answer false, so active_ stays empty and poll()
    // never gets as far as libcurl.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi_ = curl_multi_init();
    if (!multi_) JH_TRACE("http", "HTTP client unavailable");
    PollRegistry::instance().add([this] { poll(); });
  }

  CURLM* multi_ = nullptr;
  std::map<CURL*, std::shared_ptr<HttpRequest::Transfer>> active_;
  std::vector<std::shared_ptr<HttpRequest::Transfer>> refused_;
};

namespace {
// A body past the cap aborts the transfer (reported as an I/O error) instead of growing.
size_t collect(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<HttpRequest::Transfer*>(user);
  // With a cap of 100 and 90 bytes held, 10 more are kept and 11 are not. Returning fewer bytes
  // than offered makes libcurl stop with CURLE_WRITE_ERROR, which finished() turns into its own
  // message.
  if (t->body.size() + size * n > t->bodyCap) return 0;
  t->body.append(data, size * n);
  return size * n;
}

// The game talks only http and https. An address without a scheme ("host:port/path") is
// taken as http.
bool schemeAllowed(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return true;
  std::string scheme = url.substr(0, colon);
  // The text before the colon counts as a scheme only if it is spelled like one; "host/a:b" has a
  // slash there and passes as a bare address.
  const bool schemeChars = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                           std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                             return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                           });
  if (!schemeChars) return true;
  // "host:8080" names a port, not a scheme.
  std::size_t end = url.find_first_of("/?#", colon + 1);
  if (end == std::string::npos) end = url.size();
  if (end > colon + 1 && std::all_of(url.begin() + static_cast<std::ptrdiff_t>(colon) + 1,
                                     url.begin() + static_cast<std::ptrdiff_t>(end),
                                     [](unsigned char c) { return std::isdigit(c); }))
    return true;
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}
}  // namespace

std::size_t HttpRequest::bodyCap() {
  const auto cap = Settings::instance().getInt("net.http_body_cap", static_cast<std::int64_t>(kDefaultBodyCap));
  // Zero or a negative setting falls back to the default, so the cap cannot be switched off.
  return cap > 0 ? static_cast<std::size_t>(cap) : kDefaultBodyCap;
}

int HttpRequest::idleTimeoutSeconds() {
  const auto s = Settings::instance().getInt("net.http_idle_timeout_s", kDefaultIdleTimeoutSeconds);
  return s > 0 ? static_cast<int>(s) : kDefaultIdleTimeoutSeconds;
}

int HttpRequest::transfersInFlight() { return HttpService::instance().inFlight(); }

HttpRequest::HttpRequest() = default;

HttpRequest::~HttpRequest() { cancel(); }

void HttpRequest::addHeader(std::string name, std::string value) {
  headers_.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::setVariable(const std::string& name, std::string value) {
  for (auto& v : vars_) {
    if (v.first == name) {
      v.second = std::move(value);
      return;
    }
  }
  vars_.emplace_back(name, std::move(value));
}

bool HttpRequest::running() const { return transfer_ != nullptr; }

void HttpRequest::cancel() {
  if (!transfer_) return;
  // A refused transfer still sits in the service's refused_ list, and a finished one may be held
  // by a running poll(); without an owner neither reports.
  transfer_->owner = nullptr;
  HttpService::instance().remove(transfer_->easy);
  transfer_.reset();
}

bool HttpRequest::load() {
  cancel();
  if (url_.empty()) return false;
  HttpService& service = HttpService::instance();
  if (!service.available()) return false;
  auto t = std::make_shared<Transfer>();
  t->owner = this;
  if (!schemeAllowed(url_)) {
    JH_TRACE("http", "refused an address that is neither http nor https: ", withoutQuery(url_));
    // Reported by a later poll(), not here, so the caller gets true and then one event. There is
    // no easy handle yet, so cancel() finds nothing to take out of the multi.
    service.refuse(t);
    transfer_ = std::move(t);
    return true;
  }
  t->bodyCap = bodyCap();
  t->easy = curl_easy_init();
  if (!t->easy) return false;

  const std::string query = formEncode(vars_);
  std::string address = url_;
  CURL* e = t->easy;
  if (method_ == "POST") {
    t->postFields = query;
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postFields.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postFields.c_str());
  } else {
    address = appendQuery(url_, query);
    if (method_ != "GET") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
  }
  for (const auto& [name, value] : headers_) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  curl_easy_setopt(e, CURLOPT_URL, address.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Neither the address nor a redirect may reach a local file or another protocol.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Matches schemeAllowed(): without it libcurl would guess the protocol from the host name, and
  // one starting with "ftp." would be taken as FTP.
  curl_easy_setopt(e, CURLOPT_DEFAULT_PROTOCOL, "http");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  // A deployment behind its own certificate authority names that authority's bundle.
  const std::string caFile = Settings::instance().getString("net.ca_file", "");
  if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
  // A server that stops sending must end in an error, or the request would never report.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Less than 1 byte per second for this long aborts the load; a slow but steady download may run
  // on.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(idleTimeoutSeconds()));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(idleTimeoutSeconds()));
  // On failure t is the last reference, and its destructor frees the handle and the headers.
  if (!service.add(t)) return false;
  transfer_ = std::move(t);
  return true;
}

void HttpRequest::finished(int curlCode, long httpStatus, std::string body, std::string error) {
  // Cleared before any emit, so a handler sees running() as false and may call load() again at
  // once.
  transfer_.reset();
  status_ = httpStatus;
  // The client refuses any other protocol, for the address and for a redirect, with this code.
  refused_ = curlCode == CURLE_UNSUPPORTED_PROTOCOL;
  if (curlCode != CURLE_OK) {
    body_.clear();
    if (curlCode == CURLE_WRITE_ERROR) error = "response body over the cap";
    if (error.empty()) error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    // Emitting comes last on each path: a handler may destroy this request, so no member may be
    // touched afterwards.
    onIoError.emit(error);
    return;
  }
  if (httpStatus >= 400) {
    body_.clear();
    onIoError.emit("HTTP status " + std::to_string(httpStatus));
    return;
  }
  body_ = std::move(body);
  onComplete.emit();
}

}  // namespace platform::net
