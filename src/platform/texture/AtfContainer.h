#pragma once
// The ".atf" compressed-texture file: a container of our own around ordinary image bytes.
//   bytes 0-3  "JATF"
//   byte  4    version (1)
//   bytes 5-8  payload length, big-endian
//   bytes 9-   the payload: PNG or JPEG bytes
#include <optional>

#include "platform/formats/Bytes.h"

namespace platform::atf {

inline constexpr unsigned char kMagic[4] = {'J', 'A', 'T', 'F'};
inline constexpr unsigned char kVersion = 1;
inline constexpr std::size_t kHeaderSize = 9;

// True when the bytes start with the magic.
bool isAtf(ByteView bytes);
// The image bytes; empty when the header is malformed or the payload is cut short.
std::optional<ByteView> payload(ByteView bytes);
Bytes wrap(ByteView imageBytes);

}  // namespace platform::atf
