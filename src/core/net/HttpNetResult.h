#pragma once
// What an HttpNet reports once per request (event type "httpnet_request_result").
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/HttpNetEvent.h"

namespace core::net {

struct HttpNetResult {
  std::string type = HttpNetEvent::HTTPNET_RESULT;
  // The body: text, or raw bytes for a request made with a format other than "text";
  // empty after the final failure.
  std::string data;
  bool status = false;
  // The failure cannot pass on a later try (an address scheme the client refuses).
  bool final = false;

  std::vector<std::uint8_t> bytes() const { return {data.begin(), data.end()}; }
};

}  // namespace core::net
