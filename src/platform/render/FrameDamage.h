#pragma once
// What changed between two measured frames, as one rectangle of target pixels: the lists of quads
// are matched from both ends, and every quad in between, in either frame, is damaged (where it was
// and where it is now). Equal lists give an empty rectangle.
#include <vector>

#include "platform/display/Geom.h"
#include "platform/render/Painter.h"

namespace platform {

Rectangle damageBetween(const std::vector<Painter::Item>& before, const std::vector<Painter::Item>& after);

// Out to whole pixels with a pixel of margin, inside the target of w x h.
Rectangle wholePixels(const Rectangle& r, int w, int h);

}  // namespace platform
