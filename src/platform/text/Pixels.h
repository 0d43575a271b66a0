#pragma once
// An RGBA pixel block in memory (bytes R, G, B, A per pixel, straight alpha): what text is
// drawn into before it becomes a texture, and what filters work on.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace platform::text {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

class Pixels {
 public:
  Pixels() = default;
  // Every pixel starts fully transparent.
  Pixels(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  int pitch() const { return width_ * 4; }

  Rgba at(int x, int y) const;  // transparent outside the block
  void set(int x, int y, Rgba c);
  // Source-over compositing of one pixel; coverage scales the source alpha (0..255).
  void blend(int x, int y, Rgba src, int coverage = 255);
  void fillRect(int x, int y, int w, int h, Rgba c);
  // Composites a coverage mask (one byte per pixel) in one colour at (x, y), clipped.
  void blendMask(const std::uint8_t* mask, int mw, int mh, int mpitch, int x, int y, Rgba colour);
  // Composites src over this block at (x, y), clipped; each source pixel is multiplied by tint.
  void draw(const Pixels& src, int x, int y, Rgba tint = {255, 255, 255, 255});

  // Pixels whose alpha is at least minAlpha inside the rectangle (clipped).
  int countOpaque(int x, int y, int w, int h, int minAlpha = 1) const;

  // A copy as an SDL surface (ABGR8888 = bytes R, G, B, A); the caller frees it.
  SDL_Surface* toSurface() const;
  // From any SDL surface (converted); empty on failure.
  static Pixels fromSurface(SDL_Surface* s);
  static Pixels loadFile(const std::string& path);
  bool savePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace platform::text
