#pragma once
// Text to pixels: lays runs out in a box and draws them (with underline, border and glow).
// Every text control of the runtime draws through here, so a label and a drawn text field
// with the same face, size and colour look alike.
#include <optional>
#include <vector>

#include "platform/text/HtmlText.h"
#include "platform/text/PixelFilters.h"
#include "platform/text/Pixels.h"
#include "platform/text/TextLayout.h"

namespace platform::text {

enum class AutoSize {
  None,            // the box keeps its width and height; text outside is cut off
  Vertical,        // the width stays, words wrap at it (when wrapping), the height follows the text
  BothDirections,  // no wrapping; the box takes the size of its text
};

inline constexpr int kGutter = 2;  // blank margin between the box and its text
// The largest side of a drawn text (a texture larger than this would not upload anyway).
inline constexpr int kMaxTextSide = 4096;

struct TextBox {
  int width = 0;
  int height = 0;
  AutoSize autoSize = AutoSize::None;
  bool wordWrap = true;  // ignored by BothDirections
  bool border = false;
  std::uint32_t borderColor = 0x000000;
  std::optional<GlowStyle> glow;

  static TextBox fixed(int w, int h, bool wrap = true) {
    TextBox b;
    b.width = w;
    b.height = h;
    b.wordWrap = wrap;
    return b;
  }
  static TextBox vertical(int w, bool wrap = true) {
    TextBox b;
    b.wordWrap = wrap;
    b.width = w;
    b.autoSize = AutoSize::Vertical;
    return b;
  }
  static TextBox both() {
    TextBox b;
    b.autoSize = AutoSize::BothDirections;
    return b;
  }
};

struct RenderedText {
  Pixels pixels;  // the box (width x height), transparent where there is no text
  int width = 0;
  int height = 0;
  Layout layout;
  int textX = 0, textY = 0;  // where the first line's left edge and top were drawn
};

// The layout and box size that a text takes (no drawing).
RenderedText measureText(const std::vector<StyledRun>& runs, const TextFormat& base, const TextBox& box);
// Draws a measured text into its pixels (with glow and border).
void paintText(RenderedText& r, const TextBox& box);
RenderedText renderText(const std::vector<StyledRun>& runs, const TextFormat& base, const TextBox& box);

// Draws a laid-out text with its first line's top-left corner at (x, y) inside a box of boxWidth
// (for alignment of each line).
void drawLayout(Pixels& dst, const Layout& layout, int x, int y, int boxWidth);

}  // namespace platform::text
