/*
 * Builds textures from files, encoded bytes, raw pixels or a region of another texture. Encoded
 * input runs through decode() and then fromDecoded(), which hands the surface and the file's bytes
 * to a TextureSource. Raw pixels go through fromSurface() and bring no file bytes along. A region
 * shares its parent's source, so no pixels are copied for it.
 */
#include "platform/texture/Texture.h"


#include <cstring>

#include "platform/fs/WholeFile.h"
#include "platform/texture/AtfContainer.h"
#include "platform/texture/ImageDecode.h"
#include "platform/texture/TextureSource.h"
#include "platform/util/Trace.h"

namespace platform {

Texture::Texture(std::shared_ptr<TextureSource> source, Rectangle region, std::optional<Rectangle> frame,
                 TexturePtr parent)
    : source_(std::move(source)), region_(region), frame_(frame), parent_(std::move(parent)) {}

SDL_Surface* Texture::decode(ByteView bytes) {
  if (bytes.empty()) return nullptr;
  if (atf::isAtf(bytes)) {
    auto payload = atf::payload(bytes);
    if (!payload) {
      JH_TRACE("texture", "malformed compressed-texture container (", bytes.size(), " bytes)");
      return nullptr;
    }
    // From here on the view covers only the image inside the container, still in the caller's
    // memory.
    bytes = *payload;
  }
  return image::decode(bytes);
}

TexturePtr Texture::fromBytes(ByteView bytes) {
  SDL_Surface* s = decode(bytes);
  // The view does not own its bytes, so they are copied, and only once decoding has succeeded.
  return s ? fromDecoded(s, std::make_shared<const Bytes>(bytes.begin(), bytes.end())) : nullptr;
}

TexturePtr Texture::fromBytes(std::shared_ptr<const Bytes> bytes) {
  if (!bytes) return nullptr;
  SDL_Surface* s = decode(*bytes);
  // Shares the caller's buffer instead of copying it.
  return s ? fromDecoded(s, std::move(bytes)) : nullptr;
}

TexturePtr Texture::fromDecoded(SDL_Surface* decoded, std::shared_ptr<const Bytes> file) {
  auto src = TextureSource::fromFile(decoded, std::move(file));
  if (!src) return nullptr;
  const Rectangle whole{0, 0, static_cast<double>(src->width()), static_cast<double>(src->height())};
  return std::make_shared<Texture>(src, whole, std::nullopt, nullptr);
}

TexturePtr Texture::fromFile(const std::string& path) {
  auto file = fs::readWholeFile(path);
  if (!file) {
    JH_TRACE("texture", "cannot open ", path);
    return nullptr;
  }
  TexturePtr t = fromBytes(std::make_shared<const Bytes>(std::move(*file)));
  if (!t) JH_TRACE("texture", "not an image: ", path);
  return t;
}

TexturePtr Texture::fromPixels(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  // RGBA32 means the byte order R, G, B, A on any machine, which matches the input.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Copied row by row because the surface's pitch may be wider than width * 4.
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba + y * width * 4,
                static_cast<std::size_t>(width) * 4);
  return fromSurface(s);
}

TexturePtr Texture::fromSurface(SDL_Surface* surface) {
  auto src = TextureSource::fromSurface(surface);
  if (!src) return nullptr;
  const Rectangle whole{0, 0, static_cast<double>(src->width()), static_cast<double>(src->height())};
  return std::make_shared<Texture>(src, whole, std::nullopt, nullptr);
}

TexturePtr Texture::fromTexture(const TexturePtr& parent, const Rectangle& region, std::optional<Rectangle> frame) {
  if (!parent) return nullptr;
  // Regions are stored in source coordinates, so nesting adds up: a parent at (100, 50) and a
  // region at (10, 5) give (110, 55). The region is not clipped to the parent.
  const Rectangle abs{parent->region_.x + region.x, parent->region_.y + region.y, region.width, region.height};
  return std::make_shared<Texture>(parent->source_, abs, frame, parent);
}

Rectangle Texture::uvRect() const {
  // Without a usable size the whole 0..1 square is returned, which avoids dividing by zero.
  if (!source_ || source_->width() <= 0 || source_->height() <= 0) return {0, 0, 1, 1};
  const double w = source_->width(), h = source_->height();
  // In a source 256 wide, a region at x 128 and 64 wide gives 0.5 and 0.25.
  return {region_.x / w, region_.y / h, region_.width / w, region_.height / h};
}

void Texture::dispose() {
  if (!parent_ && source_) source_->dispose();
  parent_.reset();
}

}  // namespace platform
