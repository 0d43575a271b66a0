#pragma once
// zlib streams (RFC 1950). Inflating outside input is capped: a stream that would grow
// past the cap is refused rather than allocated.
#include <cstddef>
#include <string>

#include "platform/formats/Bytes.h"

namespace platform::zlib {

struct InflateResult {
  bool ok = false;
  Bytes data;         // empty when !ok
  std::string error;  // why, for the trace
};

// Setting "formats.inflate_cap" (bytes), default 8 MiB: the largest socket frame once inflated.
inline constexpr std::size_t kDefaultInflateCap = 8u * 1024u * 1024u;
std::size_t inflateCap();

// The whole input must be one complete stream; bytes after its end are ignored.
InflateResult inflate(ByteView stream);
InflateResult inflate(ByteView stream, std::size_t cap);

// Into a buffer the caller keeps between streams, so that its room is reused: the first `size`
// bytes of out are the inflated stream (out may hold more). The same cap and errors as inflate().
struct InflateInto {
  bool ok = false;
  std::size_t size = 0;
  std::string error;
};
InflateInto inflateInto(ByteView stream, std::size_t cap, Bytes& out);

// level: 0..9, or -1 for zlib's default.
Bytes deflate(ByteView data, int level = -1);

}  // namespace platform::zlib
