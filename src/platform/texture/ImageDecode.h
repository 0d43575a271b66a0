#pragma once
// Pictures come as PNG or JPEG only. The header is read first, so a forged size is refused before
// the decoder allocates for it, and no other decoder of the image library sees outside bytes.
#include <SDL2/SDL_surface.h>

#include <optional>

#include "platform/formats/Bytes.h"

namespace platform::image {

enum class Format { Png, Jpeg };

// Larger than any picture of the game; a forged header would otherwise ask for gigabytes.
inline constexpr int kMaxSide = 8192;

struct Header {
  Format format;
  int width;
  int height;
};

// The format and size the bytes declare; none when they are neither a PNG nor a JPEG, or the
// size cannot be read.
std::optional<Header> readHeader(ByteView bytes);

// The decoded picture (the caller frees it); null, with a trace naming why, for anything else,
// for a side of 0 or past kMaxSide, and for a body that does not decode.
SDL_Surface* decode(ByteView bytes);

}  // namespace platform::image
