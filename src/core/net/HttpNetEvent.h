#pragma once
// The result event of an HTTP request, dispatched on the request object (not on the bus).

namespace core::net {

struct HttpNetEvent {
  static constexpr const char* HTTPNET_RESULT = "httpnet_request_result";
};

}  // namespace core::net
