/*
 * Finds the size a PNG or JPEG declares in its leading bytes and decodes the picture only if that
 * size is acceptable. The signature picks one of two header parsers, and the format it reports
 * later picks the matching SDL_image loader. Both parsers check lengths before each read, so
 * cut-off input yields no header.
 */
#include "platform/texture/ImageDecode.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <limits>

#include "platform/util/Trace.h"

namespace platform::image {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
int be16(const std::uint8_t* p) { return (int(p[0]) << 8) | p[1]; }

// The signature, then IHDR, which a PNG must put first.
std::optional<Header> pngHeader(ByteView b) {
  // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height (4).
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  const std::uint32_t w = be32(b.data() + 16), h = be32(b.data() + 20);
  // The fields are unsigned 32-bit, so a larger value would not fit the int casts below.
  if (w > std::uint32_t(std::numeric_limits<int>::max()) || h > std::uint32_t(std::numeric_limits<int>::max()))
    return std::nullopt;
  return Header{Format::Png, int(w), int(h)};
}

// C4, C8 and CC lie in this range but mark no frame.
bool isFrameMarker(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// The segments after SOI up to the first frame header, which holds the size.
std::optional<Header> jpegHeader(ByteView b) {
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const std::uint8_t m = b[at + 1];
    // Moves one byte only, since this FF may itself introduce the marker.
    if (m == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (m == 0xD9 || m == 0xDA) return std::nullopt;  // image end or scan before any frame
    // The length counts its own two bytes but not the marker: at 2 with length 16, the next
    // segment starts at 20.
    const int len = be16(b.data() + at + 2);
    if (len < 2) return std::nullopt;
    if (isFrameMarker(m)) {
      if (len < 7 || at + 9 > b.size()) return std::nullopt;
      // Precision sits at offset 4, then height comes before width.
      return Header{Format::Jpeg, be16(b.data() + at + 7), be16(b.data() + at + 5)};
    }
    at += 2 + std::size_t(len);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Header> readHeader(ByteView b) {
  if (b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0) return pngHeader(b);
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return jpegHeader(b);
  return std::nullopt;
}

SDL_Surface* decode(ByteView bytes) {
  const auto header = readHeader(bytes);
  if (!header) {
    JH_TRACE("image", "not a PNG or JPEG picture (", bytes.size(), " bytes)");
    return nullptr;
  }
  if (header->width < 1 || header->height < 1 || header->width > kMaxSide || header->height > kMaxSide) {
    JH_TRACE("image", "picture of ", header->width, " x ", header->height, " refused");
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    JH_TRACE("image", "picture of ", bytes.size(), " bytes refused");
    return nullptr;
  }
  static const bool inited = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
  (void)inited;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = header->format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  // The loaders leave the stream open, so it is closed here on success and failure alike.
  SDL_RWclose(rw);
  if (!s) JH_TRACE("image", "picture decode failed: ", IMG_GetError());
  return s;
}

}  // namespace platform::image
