#pragma once
// What changed between two measured frames, as a few rectangles of target pixels: the lists of
// quads are paired, equal quad with equal quad in the same order, and every quad left unpaired in
// either frame is damaged (where it was and where it is now). Equal lists give no rectangle.
#include <cstddef>
#include <vector>

#include "platform/display/Geom.h"
#include "platform/render/Painter.h"

namespace platform {

// Each damaged quad's box rounded out to whole pixels inside the target of w x h, then merged.
std::vector<Rectangle> damageBetween(const std::vector<Painter::Item>& before,
                                     const std::vector<Painter::Item>& after, int w, int h);

// Two rectangles become their union when it costs little more than both: its area at most
// theirs plus the cost of one more pass (kPassPixels). Past maxRects the cheapest pair merges
// whatever it costs. Overlaps may remain: each rectangle is redrawn whole, so that is only work.
inline constexpr double kPassPixels = 64 * 64;
inline constexpr std::size_t kMaxDamageRects = 8;
std::vector<Rectangle> mergeDamage(const std::vector<Rectangle>& rects,
                                   std::size_t maxRects = kMaxDamageRects);

// Out to whole pixels with a pixel of margin, inside the target of w x h.
Rectangle wholePixels(const Rectangle& r, int w, int h);

// The sum of the areas (pixels filled when each is redrawn).
double areaOf(const std::vector<Rectangle>& rects);

}  // namespace platform
