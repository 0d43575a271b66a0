/*
 * Picks the text field's auto-size mode from two flags that record which sides were set
 * explicitly.
 */
#include "platform/ui/Label.h"

namespace platform::ui {

Label::Label(const text::TextFormat& format) : TextField(0, 0, std::string(), format) {
  setWordWrap(false);
  applyMode();
}

void Label::applyMode() {
  // A height alone does not change the mode: it stays BothDirections until a width is set too.
  if (hasWidth_ && hasHeight_) setAutoSize(text::AutoSize::None);
  else if (hasWidth_) setAutoSize(text::AutoSize::Vertical);
  else setAutoSize(text::AutoSize::BothDirections);
}

void Label::setWidth(double w) {
  hasWidth_ = true;
  TextField::setWidth(w);
  applyMode();
}

void Label::setHeight(double h) {
  hasHeight_ = true;
  TextField::setHeight(h);
  applyMode();
}

void Label::clearSize() {
  hasWidth_ = hasHeight_ = false;
  applyMode();
}

}  // namespace platform::ui
