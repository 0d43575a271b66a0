#pragma once
// A bitmap font in the AngelCode BMFont XML form: glyph rectangles on one or more page images.
// Drawn scaled to the wanted size and multiplied by the text colour (a tint).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Face.h"
#include "platform/text/Pixels.h"

namespace platform::text {

struct BitmapGlyph {
  int x = 0, y = 0, width = 0, height = 0;
  int xOffset = 0, yOffset = 0, xAdvance = 0;
  int page = 0;
};

class BitmapFont {
 public:
  // Parses the XML with its page images already loaded (in page-id order). Null, with a trace,
  // for malformed XML or a glyph outside its page.
  static std::shared_ptr<BitmapFont> parse(std::string_view xml, std::vector<Pixels> pages);
  // Reads the XML file and the page files it names (beside it).
  static std::shared_ptr<BitmapFont> loadFile(const std::string& xmlPath);

  const std::string& faceName() const { return face_; }
  int nativeSize() const { return size_; }
  int lineHeight() const { return lineHeight_; }
  int base() const { return base_; }
  const BitmapGlyph* glyph(char32_t cp) const;
  // The glyph, or null after tracing (once per character) that a text asked for one it lacks.
  const BitmapGlyph* glyphFor(char32_t cp) const;
  int kerning(char32_t first, char32_t second) const;
  const Pixels& page(int i) const;

 private:
  std::string face_;
  int size_ = 0;
  int lineHeight_ = 0;
  int base_ = 0;
  std::map<char32_t, BitmapGlyph> glyphs_;
  std::map<std::pair<char32_t, char32_t>, int> kernings_;
  std::vector<Pixels> pages_;
  mutable std::set<char32_t> missingTraced_;
};

// A bitmap font at one size (scaled from its native size).
class BitmapFace final : public Face {
 public:
  BitmapFace(std::shared_ptr<const BitmapFont> font, int size);
  int lineHeight() const override;
  int ascent() const override;
  int measure(std::string_view utf8) const override;
  void draw(Pixels& dst, int x, int y, std::string_view utf8, std::uint32_t rgb) const override;
  bool provides(char32_t cp) const override;
  bool isBitmap() const override { return true; }

 private:
  std::shared_ptr<const BitmapFont> font_;
  double scale_ = 1.0;
};

}  // namespace platform::text
