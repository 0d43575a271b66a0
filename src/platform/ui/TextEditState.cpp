/*
 * Edits a one-line UTF-8 string by character index. Indexes become byte offsets only where text_
 * is cut or spliced, and length_ is adjusted alongside. Insertion and deletion both work through
 * the selection: the caret is an empty one, and deleting a single character first widens it by
 * one.
 */
#include "platform/ui/TextEditState.h"

#include <algorithm>

#include "platform/formats/Utf8.h"

namespace platform::ui {

void TextEditState::setText(std::string_view s) {
  std::u32string cps = utf8::decode(s);
  std::erase_if(cps, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  text_ = utf8::encode(cps);
  length_ = cps.size();
  selBegin_ = selEnd_ = length_;
}

void TextEditState::eraseSelection() {
  if (!hasSelection()) return;
  std::size_t a = utf8::byteOffset(text_, selBegin_), b = utf8::byteOffset(text_, selEnd_);
  text_.erase(a, b - a);
  length_ -= selEnd_ - selBegin_;
  selEnd_ = selBegin_;
}

std::size_t TextEditState::insert(std::string_view s) {
  std::u32string in;
  for (char32_t c : utf8::decode(s))
    if (c >= 0x20 && c != 0x7F && restrict_.allows(c)) in.push_back(c);
  // Room is counted as if the selection were already gone: with a maximum of 5, "abcde" and two
  // characters selected, after is 3 and two typed characters fit. Text already over the limit
  // leaves 0 rather than wrapping.
  std::size_t after = length_ - (selEnd_ - selBegin_);
  if (maxChars_ > 0) in.resize(std::min(in.size(), maxChars_ > after ? maxChars_ - after : 0));
  if (in.empty()) return 0;  // a refused key leaves the selection as it was
  eraseSelection();
  text_.insert(utf8::byteOffset(text_, selBegin_), utf8::encode(in));
  length_ += in.size();
  selBegin_ = selEnd_ = selBegin_ + in.size();
  return in.size();
}

bool TextEditState::deleteBackward() {
  if (hasSelection()) {
    eraseSelection();
    return true;
  }
  if (selBegin_ == 0) return false;
  --selBegin_;
  eraseSelection();
  return true;
}

bool TextEditState::deleteForward() {
  if (hasSelection()) {
    eraseSelection();
    return true;
  }
  if (selEnd_ >= length_) return false;
  ++selEnd_;
  eraseSelection();
  return true;
}

void TextEditState::selectRange(std::size_t begin, std::size_t end) {
  begin = std::min(begin, length_);
  end = std::min(end, length_);
  selBegin_ = std::min(begin, end);
  selEnd_ = std::max(begin, end);
}

void TextEditState::moveCaret(int delta) {
  // A selection collapses to its edge on the side of the move: with 2 to 5 selected, -1 gives 2.
  // Signed arithmetic lets a step left of 0 clamp.
  long long c = static_cast<long long>(hasSelection() ? (delta < 0 ? selBegin_ : selEnd_) : selEnd_);
  if (!hasSelection()) c += delta;
  setCaret(static_cast<std::size_t>(std::clamp<long long>(c, 0, static_cast<long long>(length_))));
}

std::string TextEditState::displayText(bool password) const {
  return password ? std::string(length_, '*') : text_;
}

}  // namespace platform::ui
