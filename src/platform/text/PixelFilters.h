#pragma once
// Filters worked on pixel blocks: the outer glow of drawn text and of cached textures, and
// the colour matrix (the grey of locked things).
#include <array>
#include <cstdint>

#include "platform/text/Pixels.h"

namespace platform::text {

struct GlowStyle {
  std::uint32_t color = 0x000000;
  double alpha = 1.0;
  double blurX = 2.0;
  double blurY = 2.0;
  double strength = 4.0;
  bool inner = false;     // only outer glows are drawn; kept for the callers' settings
  bool knockout = false;  // true: the glow alone, without the source
};

// Glow under the pixels of the block, within the block (no growth).
void applyGlow(Pixels& p, const GlowStyle& glow);

// 4 x 5 row-major matrix over (r, g, b, a, 1) with the offsets in 0..255 units.
using ColorMatrix = std::array<double, 20>;
void applyColorMatrix(Pixels& p, const ColorMatrix& m);
// The luminance grey: every colour row (0.212671, 0.71516, 0.072169, 0, 0), alpha kept.
ColorMatrix greyMatrix();

}  // namespace platform::text
