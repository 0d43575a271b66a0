#pragma once
// Small HTTP GETs for tests: through libcurl, or raw over a socket (for paths curl would tidy up).
#include <chrono>
#include <cstdint>
#include <string>

namespace standin::support {

struct HttpResult {
  long status = 0;  // 0: no answer
  std::string body;
};

HttpResult httpGet(const std::string& url, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
// Sends "GET <rawTarget> HTTP/1.1" as it stands to 127.0.0.1:port.
HttpResult rawHttpGet(std::uint16_t port, const std::string& rawTarget,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
// Form-free POST with a body, for the control endpoints.
HttpResult httpPost(const std::string& url, const std::string& body,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

}  // namespace standin::support
