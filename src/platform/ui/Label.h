#pragma once
// The label control: one text drawn by the text renderer with a text format. Until a width is
// set it takes the size of its text; with a width it keeps that width and, with word wrap on,
// wraps at it and grows downwards. Without word wrap it never wraps, whatever its width.
#include <memory>

#include "platform/text/TextField.h"

namespace platform::ui {

class Label : public TextField {
 public:
  explicit Label(const text::TextFormat& format = text::TextFormat());

  const text::TextFormat& textFormat() const { return format(); }
  void setTextFormat(const text::TextFormat& f) { setFormat(f); }

  void setWidth(double w) override;
  void setHeight(double h) override;
  // Back to sizing by the text.
  void clearSize();

 private:
  void applyMode();
  bool hasWidth_ = false;
  bool hasHeight_ = false;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace platform::ui
