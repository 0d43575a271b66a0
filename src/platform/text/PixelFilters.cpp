/*
 * Glows and recolours pixel blocks in place. The glow copies the block's alpha into a float plane,
 * blurs it along rows and then columns, and turns it into one flat colour of varying alpha. The
 * source is still needed after that, to be drawn on top or cut out, so the result is built in a
 * second block and moved over the source last.
 */
#include "platform/text/PixelFilters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::text {

namespace {

// One box-blur pass along rows (dx = 1) or columns (dx = 0) with the given radius.
void boxBlur(std::vector<float>& a, int w, int h, int radius, bool rows) {
  if (radius <= 0) return;
  std::vector<float> out(a.size());
  int n = rows ? w : h, lines = rows ? h : w;
  // Divides by the full window even at the ends, where places outside the line count as zero, so
  // edges fade: radius 1 over 1, 1, 1 gives 2/3, 1, 2/3.
  float norm = 1.0f / static_cast<float>(2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    auto idx = [&](int i) { return rows ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l; };
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < n) ? a[idx(i)] : 0.0f;
    for (int i = 0; i < n; ++i) {
      out[idx(i)] = sum * norm;
      // Slides the window one step instead of summing it again, so the cost per pixel doesn't grow
      // with the radius.
      int add = i + radius + 1, sub = i - radius;
      if (add < n) sum += a[idx(add)];
      if (sub >= 0) sum -= a[idx(sub)];
    }
  }
  a.swap(out);
}

}  // namespace

void applyGlow(Pixels& p, const GlowStyle& glow) {
  if (p.empty()) return;
  int w = p.width(), h = p.height();
  std::vector<float> a(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y) * w + x] = p.at(x, y).a / 255.0f;
  // The radius is half the blur size, so a blur of 2 averages three pixels.
  boxBlur(a, w, h, static_cast<int>(std::lround(glow.blurX / 2)), true);
  boxBlur(a, w, h, static_cast<int>(std::lround(glow.blurY / 2)), false);
  Pixels out(w, h);
  Rgba gc{static_cast<std::uint8_t>(glow.color >> 16), static_cast<std::uint8_t>(glow.color >> 8),
          static_cast<std::uint8_t>(glow.color), 255};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Strength scales before the first clamp and alpha after it, so alpha caps the glow: 0.3 at
      // strength 4 becomes 1, and alpha 0.5 then stores 128.
      double g = std::clamp(a[static_cast<std::size_t>(y) * w + x] * glow.strength, 0.0, 1.0) * glow.alpha;
      gc.a = static_cast<std::uint8_t>(std::lround(std::clamp(g, 0.0, 1.0) * 255));
      out.set(x, y, gc);
    }
  }
  if (!glow.knockout) out.draw(p, 0, 0);
  else
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (p.at(x, y).a) out.set(x, y, {0, 0, 0, 0});
  p = std::move(out);
}

void applyColorMatrix(Pixels& p, const ColorMatrix& m) {
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      Rgba c = p.at(x, y);
      double in[4] = {double(c.r), double(c.g), double(c.b), double(c.a)};
      double o[4];
      for (int r = 0; r < 4; ++r)
        o[r] = m[r * 5] * in[0] + m[r * 5 + 1] * in[1] + m[r * 5 + 2] * in[2] + m[r * 5 + 3] * in[3] + m[r * 5 + 4];
      auto cl = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
      p.set(x, y, {cl(o[0]), cl(o[1]), cl(o[2]), cl(o[3])});
    }
  }
}

ColorMatrix greyMatrix() {
  const double r = 0.212671, g = 0.71516, b = 0.072169;
  return {r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0};
}

}  // namespace platform::text
