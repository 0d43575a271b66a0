/*
 * Byte blocks are either owned (Bytes) or borrowed (ByteView), and the helpers convert between
 * them and text without checking or changing the encoding.
 */
#pragma once
// Byte blocks as the formats pass them around.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The view copies nothing, so the text must outlive it.
inline ByteView asBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
inline Bytes toBytes(std::string_view s) {
  ByteView v = asBytes(s);
  return Bytes(v.begin(), v.end());
}
inline std::string bytesToText(ByteView b) { return std::string(reinterpret_cast<const char*>(b.data()), b.size()); }

}  // namespace platform
