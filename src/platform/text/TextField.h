#pragma once
// A text on the display list. The text is drawn once into a texture and kept until something
// that changes its look changes (text, format, box, auto-size, glow); setting a value equal to
// the current one redraws nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/text/TextRenderer.h"
#include "platform/texture/Texture.h"

namespace platform {

class TextField : public DisplayObject {
 public:
  TextField(double width, double height, std::string text = std::string(),
            const text::TextFormat& format = text::TextFormat());

  const std::string& text() const { return text_; }
  // Plain text: shown as it stands, markup included.
  void setText(const std::string& t);
  // Markup of the label subset (see HtmlText.h); text() then returns the markup.
  void setHtmlText(const std::string& markup);
  bool isHtml() const { return html_; }

  const text::TextFormat& format() const { return format_; }
  void setFormat(const text::TextFormat& f);
  void setFontName(const std::string& name);
  void setFontSize(int size);
  void setColor(std::uint32_t rgb);
  void setBold(bool on);
  void setUnderline(bool on);
  void setHAlign(text::HAlign a);
  void setVAlign(text::VAlign a);
  void setLeading(int px);

  text::AutoSize autoSize() const { return box_.autoSize; }
  void setAutoSize(text::AutoSize a);
  bool wordWrap() const { return box_.wordWrap; }
  void setWordWrap(bool on);
  bool border() const { return box_.border; }
  void setBorder(bool on);
  void setBorderColor(std::uint32_t rgb);
  void setGlow(std::optional<text::GlowStyle> glow);

  // The box size; with auto-size these seed it and reading width() gives the drawn size.
  void setWidth(double w) override;
  void setHeight(double h) override;
  double boxWidth() const { return box_.width; }
  double boxHeight() const { return box_.height; }

  // The drawn text (null for an empty text); drawn now if it was out of date.
  TexturePtr texture();
  // The layout and pixels of the last drawing (drawn now if out of date).
  const text::RenderedText& rendered();
  // How many times the text has been drawn (measuring alone draws nothing).
  int drawCount() const { return drawCount_; }
  // Bounds of the ink-bearing lines in the field's own space.
  Rectangle textBounds();

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void render(Painter& painter, const Matrix& world, double alpha) override;
  void dispose() override;

 protected:
  void invalidate();
  void measure() const;  // lays out when out of date
  void update() const;   // lays out and draws when out of date

 private:
  std::string text_;
  bool html_ = false;
  text::TextFormat format_;
  text::TextBox box_;
  mutable bool layoutDirty_ = true;
  mutable bool pixelsDirty_ = true;
  mutable text::RenderedText rendered_;
  mutable TexturePtr texture_;
  mutable int drawCount_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
