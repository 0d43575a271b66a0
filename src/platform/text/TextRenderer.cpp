/*
 * Placing and painting are separate steps. place() runs the line layout and settles the box size
 * and text origin, and paintText() then allocates the pixels and draws from that stored result.
 * renderText() does both in a row, while measureText() stops after the first. drawLayout() needs
 * only a finished layout, so it can also draw into pixels allocated elsewhere.
 */
#include "platform/text/TextRenderer.h"

#include <algorithm>

namespace platform::text {

namespace {

RenderedText place(const std::vector<StyledRun>& runs, const TextFormat& base, const TextBox& box) {
  RenderedText r;
  bool wrap = box.autoSize != AutoSize::BothDirections && box.wordWrap;
  // Kept at 1 or more because layoutText() takes 0 or less as "no width limit": a wrapping box 3
  // wide gives 3 - 4 = -1.
  int inner = std::max(1, box.width - 2 * kGutter);
  r.layout = layoutText(runs, base, wrap, inner);
  switch (box.autoSize) {
    case AutoSize::BothDirections:
      r.width = r.layout.width + 2 * kGutter;
      r.height = r.layout.height + 2 * kGutter;
      break;
    case AutoSize::Vertical:
      r.width = std::max(0, box.width);
      r.height = r.layout.height + 2 * kGutter;
      break;
    case AutoSize::None:
      r.width = std::max(0, box.width);
      r.height = std::max(0, box.height);
      break;
  }
  // A box from bad data never asks for gigabytes: it is cut to the largest drawable size.
  r.width = std::clamp(r.width, 0, kMaxTextSide);
  r.height = std::clamp(r.height, 0, kMaxTextSide);
  r.textX = kGutter;
  r.textY = kGutter;
  if (box.autoSize == AutoSize::None) {
    // Room left under the text: height 40 with 20 of text gives 40 - 4 - 20 = 16, so Center starts
    // at 2 + 8 = 10 and Bottom at 18. Text taller than the box gives a negative value, held at 0
    // below so that the first line stays at the top.
    int free = r.height - 2 * kGutter - r.layout.height;
    if (base.vAlign == VAlign::Center) r.textY += std::max(0, free) / 2;
    else if (base.vAlign == VAlign::Bottom) r.textY += std::max(0, free);
  }
  return r;
}

}  // namespace

void drawLayout(Pixels& dst, const Layout& layout, int x, int y, int boxWidth) {
  for (const LaidLine& line : layout.lines) {
    int lx = x;
    if (line.align == HAlign::Center) lx += (boxWidth - line.width) / 2;
    else if (line.align == HAlign::Right) lx += boxWidth - line.width;
    for (const LaidSegment& s : line.segments) {
      if (!s.face) continue;
      // Segments of one line share a baseline.
      int top = y + line.y + line.ascent - s.face->ascent();
      s.face->draw(dst, lx + s.x, top, s.text, s.format.color);
      if (s.format.underline) {
        // At size 32 the line is 32 / 16 = 2 thick and sits 32 / 10 = 3 below the baseline; small
        // sizes still get 1 of each.
        int thick = std::max(1, s.format.size / 16);
        int uy = y + line.y + line.ascent + std::max(1, s.format.size / 10);
        Rgba c{static_cast<std::uint8_t>(s.format.color >> 16), static_cast<std::uint8_t>(s.format.color >> 8),
               static_cast<std::uint8_t>(s.format.color), 255};
        dst.fillRect(lx + s.x, uy, s.width, thick, c);
      }
    }
  }
}

RenderedText measureText(const std::vector<StyledRun>& runs, const TextFormat& base, const TextBox& box) {
  return place(runs, base, box);
}

RenderedText renderText(const std::vector<StyledRun>& runs, const TextFormat& base, const TextBox& box) {
  RenderedText r = place(runs, base, box);
  paintText(r, box);
  return r;
}

void paintText(RenderedText& r, const TextBox& box) {
  r.pixels = Pixels(r.width, r.height);
  drawLayout(r.pixels, r.layout, r.textX, r.textY, r.width - 2 * kGutter);
  // The glow comes before the border, so the frame is neither glowed nor covered by it.
  if (box.glow) applyGlow(r.pixels, *box.glow);
  if (box.border && r.width > 0 && r.height > 0) {
    Rgba c{static_cast<std::uint8_t>(box.borderColor >> 16), static_cast<std::uint8_t>(box.borderColor >> 8),
           static_cast<std::uint8_t>(box.borderColor), 255};
    r.pixels.fillRect(0, 0, r.width, 1, c);
    r.pixels.fillRect(0, r.height - 1, r.width, 1, c);
    r.pixels.fillRect(0, 0, 1, r.height, c);
    r.pixels.fillRect(r.width - 1, 0, 1, r.height, c);
  }
}

}  // namespace platform::text
