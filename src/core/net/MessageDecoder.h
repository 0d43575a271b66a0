#pragma once
// Turns a frame into the value the socket dispatches under the frame's id.
#include <optional>

#include "core/net/FrameReader.h"
#include "platform/value/Value.h"

namespace core::net {

// Nothing for the server's "heart", an empty body, a body that does not start with "{" or "["
// (exactly, no leading blank), or a body that is not JSON.
std::optional<platform::Value> decodeMessage(const Frame& frame);

}  // namespace core::net
