#pragma once
// A texture: a region of a TextureSource, with an optional frame that puts a trimmed region back
// into its original size (frame x and y are the offsets of the frame against the region, usually
// zero or negative, as atlases write them). Textures are shared; a missing texture is null.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Geom.h"
#include "platform/formats/Bytes.h"

namespace platform {

class TextureSource;
class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
 public:
  // PNG or JPEG files, or the compressed-texture container; null (traced) on failure.
  static TexturePtr fromFile(const std::string& path);
  // The file's bytes are kept (not the decoded pixels, once uploaded) to decode them again.
  static TexturePtr fromBytes(ByteView bytes);
  static TexturePtr fromBytes(std::shared_ptr<const Bytes> bytes);
  // Pixels already decoded from the file's bytes (takes the surface).
  static TexturePtr fromDecoded(SDL_Surface* decoded, std::shared_ptr<const Bytes> file);
  // Pixels in memory order R, G, B, A, width x height.
  static TexturePtr fromPixels(int width, int height, const std::uint8_t* rgba);
  // Takes the surface.
  static TexturePtr fromSurface(SDL_Surface* surface);
  // A region of another texture, in that texture's coordinates.
  static TexturePtr fromTexture(const TexturePtr& parent, const Rectangle& region,
                                std::optional<Rectangle> frame = std::nullopt);
  // Decodes image bytes into a surface (null on failure).
  static SDL_Surface* decode(ByteView bytes);

  Texture(std::shared_ptr<TextureSource> source, Rectangle region, std::optional<Rectangle> frame,
          TexturePtr parent);

  // The size the texture shows at: the frame's when it has one, else the region's.
  double width() const { return frame_ ? frame_->width : region_.width; }
  double height() const { return frame_ ? frame_->height : region_.height; }
  // The region in source pixels.
  const Rectangle& region() const { return region_; }
  const std::optional<Rectangle>& frame() const { return frame_; }
  TextureSource* source() const { return source_.get(); }
  const std::shared_ptr<TextureSource>& sharedSource() const { return source_; }
  const TexturePtr& parent() const { return parent_; }
  // The region in 0..1 coordinates of the source.
  Rectangle uvRect() const;

  // A texture with its own pixels frees them; a region of another texture only forgets its parent
  // link (the parent keeps drawing for whoever still holds it).
  void dispose();

 private:
  std::shared_ptr<TextureSource> source_;
  Rectangle region_;
  std::optional<Rectangle> frame_;
  TexturePtr parent_;
};

}  // namespace platform
