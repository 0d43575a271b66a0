#pragma once
// How a text looks: face name, size, colour and the box rules that layout applies.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// "left", "center" (or "centre"), "right"; anything else is left.
HAlign parseHAlign(std::string_view s);
VAlign parseVAlign(std::string_view s);

struct TextFormat {
  std::string font = "lishu_fonts";
  int size = 12;
  std::uint32_t color = 0x000000;  // 0xRRGGBB; a tint for bitmap fonts
  bool bold = false;
  bool underline = false;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  int leading = 0;  // extra space between lines
  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform::text
