/*
 * Frames are filtered cheaply before parsing, and each rejection yields nothing, so the socket
 * dispatches only parsed objects and arrays.
 */
#include "core/net/MessageDecoder.h"

#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace core::net {

std::optional<platform::Value> decodeMessage(const Frame& frame) {
  if (frame.id == "heart" || frame.body.empty()) return std::nullopt;
  const char first = frame.body.front();
  // Bare JSON values such as 12 or null stop here, although they would parse.
  if (first != '{' && first != '[') {
    JH_TRACE("net", "dropped ", frame.id, ": body is not a JSON object or array");
    return std::nullopt;
  }
  auto parsed = platform::json::parseHeld(frame.body);
  if (!parsed.ok) {
    // The reason only: bodies may carry keys.
    JH_TRACE("net", "dropped ", frame.id, ": body does not parse (", frame.body.size(), " bytes)");
    return std::nullopt;
  }
  return std::move(parsed.value);
}

}  // namespace core::net
