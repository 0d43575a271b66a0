#pragma once
// A face at one size: what layout measures with and what the rasterizer draws with.
// TrueType faces and bitmap fonts both stand behind it.
#include <cstdint>
#include <string_view>

#include "platform/text/Pixels.h"

namespace platform::text {

class Face {
 public:
  virtual ~Face() = default;
  virtual int lineHeight() const = 0;  // distance between baselines
  virtual int ascent() const = 0;      // baseline below the line top
  virtual int measure(std::string_view utf8) const = 0;  // advance width of a run
  // Draws a run with its line top at (x, y) in the colour 0xRRGGBB.
  virtual void draw(Pixels& dst, int x, int y, std::string_view utf8, std::uint32_t rgb) const = 0;
  virtual bool provides(char32_t cp) const = 0;
  // Bitmap fonts keep their own colours and take the text colour as a tint.
  virtual bool isBitmap() const { return false; }
};

}  // namespace platform::text
