#include "platform/assets/Picture.h"

#include "platform/texture/ImageDecode.h"

namespace platform::assets {

namespace {
Picture own(SDL_Surface* s) { return s ? Picture(s, SDL_FreeSurface) : nullptr; }
}  // namespace

Picture decodePicture(ByteView bytes) {
  if (bytes.empty()) return nullptr;
  SDL_Surface* raw = image::decode(bytes);
  if (!raw) return nullptr;
  // Pictures with alpha mostly come out in this format already: a copy would cost as much again
  // (a 1024 x 4096 atlas page is 16 MiB).
  if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return own(raw);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return own(rgba);
}

Picture copyPicture(const Picture& p) {
  if (!p) return nullptr;
  return own(SDL_ConvertSurfaceFormat(p.get(), p->format->format, 0));
}

SDL_Surface* handOver(Picture p) {
  if (!p) return nullptr;
  if (p.use_count() > 1) return SDL_DuplicateSurface(p.get());
  // No one else can reach these pixels: the new owner's free and p's own each drop one count.
  ++p->refcount;
  return p.get();
}

Picture makePicture(int width, int height) {
  return own(SDL_CreateRGBSurfaceWithFormat(0, width < 1 ? 1 : width, height < 1 ? 1 : height, 32,
                                            SDL_PIXELFORMAT_RGBA32));
}

}  // namespace platform::assets
