#pragma once
// Lays styled runs out in lines: hard breaks on "\n", word wrap on a width (Latin text at
// blanks, CJK text between any two characters, an over-long word by characters).
#include <string>
#include <vector>

#include "platform/text/Face.h"
#include "platform/text/HtmlText.h"

namespace platform::text {

struct LaidSegment {
  const Face* face = nullptr;
  std::string text;
  TextFormat format;
  int x = 0;  // from the line's left edge
  int width = 0;
};

struct LaidLine {
  std::vector<LaidSegment> segments;
  int y = 0;  // top, from the first line's top
  int width = 0;
  int height = 0;
  int ascent = 0;
  HAlign align = HAlign::Left;
};

struct Layout {
  std::vector<LaidLine> lines;
  int width = 0;   // widest line
  int height = 0;  // all lines with the leading between them
};

// maxWidth <= 0 or wrap false: lines break only at "\n".
Layout layoutText(const std::vector<StyledRun>& runs, const TextFormat& base, bool wrap, int maxWidth);

}  // namespace platform::text
