/*
 * wrap() puts the nine-byte header before the image bytes, and payload() checks such a header and
 * returns a view into the same buffer, so that buffer must outlive the result.
 */
#include "platform/texture/AtfContainer.h"

#include <cstring>

namespace platform::atf {

bool isAtf(ByteView b) { return b.size() >= 4 && std::memcmp(b.data(), kMagic, 4) == 0; }

std::optional<ByteView> payload(ByteView b) {
  if (!isAtf(b) || b.size() < kHeaderSize || b[4] != kVersion) return std::nullopt;
  const std::size_t n = (std::size_t(b[5]) << 24) | (std::size_t(b[6]) << 16) | (std::size_t(b[7]) << 8) | b[8];
  // The size check above keeps this subtraction from wrapping. In a 30-byte file a length of 21
  // passes and 22 fails; bytes after the payload are ignored.
  if (n == 0 || n > b.size() - kHeaderSize) return std::nullopt;
  return b.subspan(kHeaderSize, n);
}

Bytes wrap(ByteView image) {
  Bytes out(kMagic, kMagic + 4);
  out.push_back(kVersion);
  const std::size_t n = image.size();
  out.push_back(static_cast<std::uint8_t>(n >> 24));
  out.push_back(static_cast<std::uint8_t>(n >> 16));
  out.push_back(static_cast<std::uint8_t>(n >> 8));
  out.push_back(static_cast<std::uint8_t>(n));
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace platform::atf
