#pragma once
// Decoded pixel data in the CPU's memory (before it becomes a GPU texture).
#include <memory>

#include <SDL.h>

#include "platform/formats/Bytes.h"

namespace platform::assets {

using Picture = std::shared_ptr<SDL_Surface>;

// PNG or JPEG bytes to RGBA32 pixels; null (with a trace) for anything else.
Picture decodePicture(ByteView bytes);
// An independent copy of the pixels.
Picture copyPicture(const Picture& p);
// The surface for a new owner that frees it (a texture): the same pixels when p was their only
// holder, else a copy; null for null.
SDL_Surface* handOver(Picture p);
// Width x height of fresh transparent pixels (at least 1 x 1).
Picture makePicture(int width, int height);

}  // namespace platform::assets
