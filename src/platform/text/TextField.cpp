/*
 * Keeps a text with its format and box, and turns it into a texture only when someone asks for it.
 * Setters change the stored value and mark layout and pixels as out of date; nothing is laid out
 * there. measure rebuilds the layout from the text, and update runs measure first, then paints and
 * makes the texture. Asking for bounds needs only the layout, while rendering or reading the
 * texture goes through update.
 */
#include "platform/text/TextField.h"

#include "platform/render/Painter.h"
#include "platform/texture/TextureSource.h"

namespace platform {

using namespace text;

namespace {
// Box sizes come from callers as reals; NaN or huge values must not reach an int conversion.
int boxSide(double v) {
  // Negated so that NaN, for which v > 0 is false, becomes 0 just like a negative size.
  if (!(v > 0)) return 0;
  return v > 1e6 ? 1000000 : static_cast<int>(v);
}
}  // namespace

TextField::TextField(double width, double height, std::string t, const TextFormat& format)
    : text_(std::move(t)), format_(format) {
  box_.width = boxSide(width);
  box_.height = boxSide(height);
}

void TextField::invalidate() {
  layoutDirty_ = true;
  pixelsDirty_ = true;
}

void TextField::setText(const std::string& t) {
  // The mode counts too: the same string can look different as plain text and as markup.
  if (t == text_ && !html_) return;
  text_ = t;
  html_ = false;
  invalidate();
}

void TextField::setHtmlText(const std::string& markup) {
  if (markup == text_ && html_) return;
  text_ = markup;
  html_ = true;
  invalidate();
}

void TextField::setFormat(const TextFormat& f) {
  if (f == format_) return;
  format_ = f;
  invalidate();
}

#define JH_TEXT_SETTER(Name, Type, field)        \
  void TextField::Name(Type v) {                 \
    if (format_.field == v) return;              \
    format_.field = v;                           \
    invalidate();                                \
  }
JH_TEXT_SETTER(setFontSize, int, size)
JH_TEXT_SETTER(setColor, std::uint32_t, color)
JH_TEXT_SETTER(setBold, bool, bold)
JH_TEXT_SETTER(setUnderline, bool, underline)
JH_TEXT_SETTER(setHAlign, HAlign, hAlign)
JH_TEXT_SETTER(setVAlign, VAlign, vAlign)
JH_TEXT_SETTER(setLeading, int, leading)
#undef JH_TEXT_SETTER

void TextField::setFontName(const std::string& name) {
  if (format_.font == name) return;
  format_.font = name;
  invalidate();
}

void TextField::setAutoSize(AutoSize a) {
  if (box_.autoSize == a) return;
  box_.autoSize = a;
  invalidate();
}

void TextField::setWordWrap(bool on) {
  if (box_.wordWrap == on) return;
  box_.wordWrap = on;
  invalidate();
}

void TextField::setBorder(bool on) {
  if (box_.border == on) return;
  box_.border = on;
  invalidate();
}

void TextField::setBorderColor(std::uint32_t rgb) {
  if (box_.borderColor == rgb) return;
  box_.borderColor = rgb;
  invalidate();
}

void TextField::setGlow(std::optional<GlowStyle> glow) {
  box_.glow = glow;
  invalidate();
}

void TextField::setWidth(double w) {
  // Compares after the conversion to whole pixels, so going from 100.2 to 100.9 redraws nothing.
  int v = boxSide(w);
  if (v == box_.width) return;
  box_.width = v;
  invalidate();
}

void TextField::setHeight(double h) {
  int v = boxSide(h);
  if (v == box_.height) return;
  box_.height = v;
  invalidate();
}

void TextField::measure() const {
  if (!layoutDirty_) return;
  layoutDirty_ = false;
  // The new layout replaces rendered_ along with its pixels, so they must be painted again even if
  // only bounds were asked for.
  pixelsDirty_ = true;
  // Plain text becomes one run in the base format, so its angle brackets are never parsed.
  std::vector<StyledRun> runs = html_ ? parseHtml(text_, format_) : std::vector<StyledRun>{{text_, format_}};
  rendered_ = measureText(runs, format_, box_);
}

void TextField::update() const {
  // Must come before the pixel check, since a fresh layout sets pixelsDirty_.
  measure();
  if (!pixelsDirty_) return;
  pixelsDirty_ = false;
  paintText(rendered_, box_);
  ++drawCount_;
  // An empty text without a border has nothing to show, so the texture becomes null and render
  // skips it.
  bool ink = !text_.empty() || box_.border;
  texture_ = ink && !rendered_.pixels.empty()
                 ? Texture::fromPixels(rendered_.pixels.width(), rendered_.pixels.height(), rendered_.pixels.data())
                 : nullptr;
}

TexturePtr TextField::texture() {
  update();
  return texture_;
}

const RenderedText& TextField::rendered() {
  update();
  return rendered_;
}

Rectangle TextField::textBounds() {
  measure();
  // Where the lines are drawn: each centred or right-aligned on the box as the renderer places it.
  const int box = rendered_.width - 2 * rendered_.textX;
  Rectangle out;
  bool any = false;
  for (const auto& line : rendered_.layout.lines) {
    int x = rendered_.textX;
    if (line.align == HAlign::Center) x += (box - line.width) / 2;
    else if (line.align == HAlign::Right) x += box - line.width;
    const Rectangle r{static_cast<double>(x), static_cast<double>(rendered_.textY + line.y),
                      static_cast<double>(line.width), static_cast<double>(line.height)};
    // Lines without width, such as blank ones, would otherwise stretch the union to places with no
    // text.
    if (r.width <= 0 || r.height <= 0) continue;
    out = any ? out.unionWith(r) : r;
    any = true;
  }
  if (!any)
    return {static_cast<double>(rendered_.textX), static_cast<double>(rendered_.textY),
            static_cast<double>(rendered_.layout.width), static_cast<double>(rendered_.layout.height)};
  return out;
}

// Covers the whole drawn size, not just the lines, and needs no painting.
Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
  measure();
  return boundsOfLocal({0, 0, static_cast<double>(rendered_.width), static_cast<double>(rendered_.height)},
                       targetSpace);
}

void TextField::render(Painter& painter, const Matrix& world, double alpha) {
  update();
  if (!texture_ || !texture_->source()) return;
  painter.drawRect(world, {0, 0, texture_->width(), texture_->height()}, texture_->uvRect(), texture_->source(),
                   0xFFFFFF, alpha, true);
}

void TextField::dispose() {
  texture_.reset();
  rendered_ = RenderedText();
  DisplayObject::dispose();
}

}  // namespace platform
