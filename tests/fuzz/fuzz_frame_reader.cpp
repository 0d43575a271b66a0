// Arbitrary server bytes in arbitrary chunks: the reader and the decoder never crash, never
// allocate without bound, and the chunking never changes what comes out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/FrameReader.h"
#include "core/net/MessageDecoder.h"
#include "platform/util/Trace.h"

namespace {
// Frames the reader yields, as text, for comparing two chunkings.
std::string drain(core::net::FrameReader& r) {
  std::string out;
  core::net::Frame f;
  for (;;) {
    const auto n = r.next(f);
    if (n == core::net::FrameReader::Next::NeedMore) return out;
    if (n == core::net::FrameReader::Next::Oversized) return out + "|over";
    if (n == core::net::FrameReader::Next::Dropped) {
      out += "|drop";
      continue;
    }
    out += "|" + f.id + ":" + std::to_string(f.body.size());
    (void)core::net::decodeMessage(f);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::Trace::setEnabled(false), true);
  (void)quiet;
  if (size < 1) return 0;
  // The first byte picks the chunk sizes; small caps keep the caps' paths reachable.
  const std::size_t chunk = 1 + data[0] % 64;
  data += 1;
  size -= 1;
  constexpr std::size_t kFrameCap = 1 << 16;
  constexpr std::size_t kInflateCap = 1 << 18;

  core::net::FrameReader whole(kFrameCap, kInflateCap);
  whole.append(platform::ByteView(data, size));
  const std::string expected = drain(whole);

  core::net::FrameReader chunked(kFrameCap, kInflateCap);
  std::string got;
  for (std::size_t i = 0; i < size; i += chunk) {
    const std::size_t n = size - i < chunk ? size - i : chunk;
    chunked.append(platform::ByteView(data + i, n));
    got += drain(chunked);
    if (got.size() >= 5 && got.compare(got.size() - 5, 5, "|over") == 0) break;
  }
  if (got != expected) __builtin_trap();
  return 0;
}
