/*
 * Holds a block of RGBA pixels, four bytes each with straight alpha and no padding between rows,
 * and composes images and text into it. Rectangles, masks and other blocks are clipped first and
 * then go pixel by pixel through blend, which does the alpha arithmetic. Surfaces serve only for
 * exchange with SDL, when images are loaded or saved, and are copied row by row.
 */
#include "platform/text/Pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/fs/WholeFile.h"
#include "platform/texture/ImageDecode.h"
#include "platform/util/Trace.h"

namespace platform::text {

// Negative sizes become 0. The buffer is sized from the members, so width_ and height_ must be
// declared before bytes_.
Pixels::Pixels(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Rgba Pixels::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // In a block 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Replaces the pixel, alpha included, where blend would mix; outside the block it does nothing.
void Pixels::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Pixels::blend(int x, int y, Rgba src, int coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Coverage, 0 to 255, scales the source alpha: 128 at coverage 128 gives 64.
  int sa = src.a * coverage / 255;
  if (sa <= 0) return;
  std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  // Nothing of the old pixel would show through, so the colour is stored unmixed.
  if (sa >= 255 || p[3] == 0) {
    p[0] = src.r;
    p[1] = src.g;
    p[2] = src.b;
    p[3] = static_cast<std::uint8_t>(sa);
    return;
  }
  // Straight-alpha source-over.
  int da = p[3];
  // Straight alpha needs the division by the resulting alpha. Red 255 at alpha 128 over red 0 at
  // alpha 128 gives alpha 128 + 63 = 191 and red 32640 / 191 = 170.
  int outA = sa + da * (255 - sa) / 255;
  auto mix = [&](int s, int d) { return (s * sa + d * da * (255 - sa) / 255) / std::max(outA, 1); };
  p[0] = static_cast<std::uint8_t>(mix(src.r, p[0]));
  p[1] = static_cast<std::uint8_t>(mix(src.g, p[1]));
  p[2] = static_cast<std::uint8_t>(mix(src.b, p[2]));
  p[3] = static_cast<std::uint8_t>(outA);
}

// Blends rather than overwrites, so a translucent colour tints what is there and alpha 0 changes
// nothing.
void Pixels::fillRect(int x, int y, int w, int h, Rgba c) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) blend(xx, yy, c);
}

// The mask has one coverage byte per pixel, and mpitch is the byte distance between its rows,
// which may exceed mw. At y -4, a mask 10 high starts with its row 4 on row 0 of the block.
void Pixels::blendMask(const std::uint8_t* mask, int mw, int mh, int mpitch, int x, int y, Rgba colour) {
  if (!mask) return;
  int y0 = std::max(0, -y), y1 = std::min(mh, height_ - y);
  int x0 = std::max(0, -x), x1 = std::min(mw, width_ - x);
  for (int my = y0; my < y1; ++my) {
    const std::uint8_t* row = mask + static_cast<std::size_t>(my) * mpitch;
    for (int mx = x0; mx < x1; ++mx)
      if (row[mx]) blend(x + mx, y + my, colour, row[mx]);
  }
}

void Pixels::draw(const Pixels& src, int x, int y, Rgba tint) {
  int y0 = std::max(0, -y), y1 = std::min(src.height_, height_ - y);
  int x0 = std::max(0, -x), x1 = std::min(src.width_, width_ - x);
  for (int sy = y0; sy < y1; ++sy) {
    for (int sx = x0; sx < x1; ++sx) {
      Rgba s = src.at(sx, sy);
      if (s.a == 0) continue;
      s.r = static_cast<std::uint8_t>(s.r * tint.r / 255);
      s.g = static_cast<std::uint8_t>(s.g * tint.g / 255);
      s.b = static_cast<std::uint8_t>(s.b * tint.b / 255);
      // Unlike the bitmap glyph tint, this one scales alpha too, so a tint alpha of 128 draws an
      // opaque source at about half strength.
      s.a = static_cast<std::uint8_t>(s.a * tint.a / 255);
      blend(x + sx, y + sy, s);
    }
  }
}

int Pixels::countOpaque(int x, int y, int w, int h, int minAlpha) const {
  int n = 0;
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx)
      if (bytes_[(static_cast<std::size_t>(yy) * width_ + xx) * 4 + 3] >= minAlpha) ++n;
  return n;
}

// The caller frees the surface. An empty block yields a transparent one of at least 1 x 1.
SDL_Surface* Pixels::toSurface() const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width_), std::max(1, height_), 32,
                                                  SDL_PIXELFORMAT_ABGR8888);
  if (!s) return nullptr;
  if (empty()) {
    SDL_FillRect(s, nullptr, 0);
    return s;
  }
  // Copied by rows because SDL may pad a surface row beyond the pixel data.
  for (int y = 0; y < height_; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                &bytes_[static_cast<std::size_t>(y) * pitch()], static_cast<std::size_t>(pitch()));
  return s;
}

Pixels Pixels::fromSurface(SDL_Surface* s) {
  if (!s) return {};
  // Conversion makes a new surface, freed below; the one passed in still belongs to the caller.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!c) return {};
  Pixels p(c->w, c->h);
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&p.bytes_[static_cast<std::size_t>(y) * p.pitch()],
                static_cast<const std::uint8_t*>(c->pixels) + static_cast<std::size_t>(y) * c->pitch,
                static_cast<std::size_t>(p.pitch()));
  SDL_FreeSurface(c);
  return p;
}

// Any failure gives an empty block, so callers test the size rather than an error code.
Pixels Pixels::loadFile(const std::string& path) {
  const auto data = fs::readWholeFile(path);
  if (!data) {
    JH_TRACE("text", "cannot open image ", path);
    return {};
  }
  SDL_Surface* s = image::decode(*data);
  if (!s) {
    JH_TRACE("text", "cannot load image ", path);
    return {};
  }
  Pixels p = fromSurface(s);
  SDL_FreeSurface(s);
  return p;
}

bool Pixels::savePng(const std::string& path) const {
  SDL_Surface* s = toSurface();
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform::text
