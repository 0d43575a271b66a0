/*
 * The constructor registers the bitmap fonts when the first text is made, then sets up the base
 * text field in a bold style. For a text that keeps its box, boxOffset works out one horizontal
 * shift that both getBounds and render apply, so the reported bounds follow what is drawn.
 */
#include "modules/common/GameText.h"

#include <cmath>

#include "platform/fs/AppDir.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/Fonts.h"
#include "platform/util/Trace.h"

namespace modules::common {

using platform::text::AutoSize;

void GameText::init() {
  // Set before loading, so a missing font file is not looked for again with each new text.
  inited_ = true;
  for (const char* name : {"outline", "vip"}) {
    const auto file = platform::fs::AppDir::resolve(FONT_DIR + name + ".xml");
    auto font = file ? platform::text::BitmapFont::loadFile(file->string()) : nullptr;
    if (!font) {
      // Texts in this face then fall back to the game face.
      JH_TRACE("widgets", "bitmap font missing: ", name);
      continue;
    }
    platform::text::Fonts::instance().registerBitmapFont(name, font);
  }
}

std::string GameText::numericText(const std::string& text) {
  const double n = platform::textToNumber(text);
  // Non-numbers, zeros and texts with a leading plus pass unchanged: "000" and "+05" stay as they
  // are, while "007" becomes "7".
  if (std::isnan(n) || n == 0 || (!text.empty() && text[0] == '+')) return text;
  return platform::numberToText(n);
}

GameText::GameText(double width, double height, const std::string& text, double x, double y, bool border,
                   const std::string& hAlign, int fontSize, bool autoSize, std::uint32_t color, bool needTouch,
                   const std::string& fontName)
    : TextField(width, height) {
  if (!inited_) init();
  platform::text::TextFormat f;
  f.font = fontName;
  f.size = fontSize;
  f.color = color;
  f.bold = true;
  f.hAlign = platform::text::parseHAlign(hAlign);
  setFormat(f);
  setText(numericText(text));
  setPosition(x, y);
  setTouchable(needTouch);
  // Vertical keeps the width and wraps downwards; BothDirections takes the text's size.
  setWordWrap(autoSize);
  setAutoSize(autoSize ? AutoSize::Vertical : AutoSize::BothDirections);
  setBorder(border);
}

GameText* GameText::keepBox() {
  keepBox_ = true;
  return this;
}

// The free width is measured with the base class's getBounds, because the override calls boxOffset
// and would recurse without end. A box of 200 around a text of 80 leaves 120 free: the offset is
// 60 when centred and 120 when right-aligned.
double GameText::boxOffset() const {
  if (!keepBox_ || boxWidth() <= 0) return 0;
  // The drawn size, not the box: with auto-size on, width() reads what the text takes.
  const double free = boxWidth() - TextField::getBounds(this).width;
  switch (format().hAlign) {
    case platform::text::HAlign::Center: return free / 2;
    case platform::text::HAlign::Right: return free;
    default: return 0;
  }
}

platform::Rectangle GameText::getBounds(const platform::DisplayObject* targetSpace) const {
  const double dx = boxOffset();
  if (dx == 0) return TextField::getBounds(targetSpace);
  const auto own = TextField::getBounds(this);
  // The shift is made in the text's own space before conversion, so scaling of the text or its
  // parents applies to it too.
  return boundsOfLocal({own.x + dx, own.y, own.width, own.height}, targetSpace);
}

void GameText::render(platform::Painter& painter, const platform::Matrix& world, double alpha) {
  // The translation goes before the world matrix to match the shift in getBounds.
  TextField::render(painter, platform::Matrix::translation(boxOffset(), 0).followedBy(world), alpha);
}

}  // namespace modules::common
