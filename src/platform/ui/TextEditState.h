#pragma once
// The content of a one-line text input: text counted in characters, a maximum length, the
// allowed characters, the caret and the selection. Typed or pasted text loses the characters
// that are not allowed and whatever would pass the maximum; line breaks never enter.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/CharRestrict.h"

namespace platform::ui {

class TextEditState {
 public:
  // Set directly (as by a screen): the restriction and the maximum do not apply, as with the
  // text property of an input; line breaks are still dropped.
  void setText(std::string_view utf8);
  const std::string& text() const { return text_; }
  std::size_t length() const { return length_; }

  // 0 means no limit. A shorter limit does not cut what is already there.
  void setMaxChars(std::size_t n) { maxChars_ = n; }
  std::size_t maxChars() const { return maxChars_; }
  void setRestrict(std::string_view pattern) { restrict_ = CharRestrict(pattern); }
  const CharRestrict& restrict() const { return restrict_; }

  // Replaces the selection by what survives of `utf8`; returns the characters taken in.
  std::size_t insert(std::string_view utf8);
  // Deletes the selection, or the character before (backspace) or after the caret.
  bool deleteBackward();
  bool deleteForward();

  // In characters; clamped to the text, begin and end in either order.
  void selectRange(std::size_t begin, std::size_t end);
  void selectAll() { selectRange(0, length_); }
  void setCaret(std::size_t index) { selectRange(index, index); }
  void moveCaret(int delta);
  std::size_t selectionBegin() const { return selBegin_; }
  std::size_t selectionEnd() const { return selEnd_; }
  std::size_t caret() const { return selEnd_; }
  bool hasSelection() const { return selBegin_ != selEnd_; }

  // What is shown: the text, or one "*" per character for passwords.
  std::string displayText(bool password) const;

 private:
  void eraseSelection();
  std::string text_;
  std::size_t length_ = 0;
  std::size_t maxChars_ = 0;
  CharRestrict restrict_;
  std::size_t selBegin_ = 0, selEnd_ = 0;
};

}  // namespace platform::ui
