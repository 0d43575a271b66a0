#pragma once
// A one-line text input. A touch released on it gives it the focus; typed and IME text arrive
// through TextInputFocus from SDL's text-input events. The content rules (maximum length in
// characters, allowed characters) live in TextEditState. Events: "change" after the text
// changed, "focusIn", "focusOut", "enter" (Return pressed).
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"
#include "platform/ui/TextEditState.h"

namespace platform::ui {

class TextInput : public Sprite {
 public:
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";
  static constexpr const char* ENTER = "enter";

  TextInput(double width, double height);
  ~TextInput() override;

  const std::string& text() const { return state_.text(); }
  void setText(const std::string& t);
  std::size_t maxChars() const { return state_.maxChars(); }
  void setMaxChars(std::size_t n) { state_.setMaxChars(n); }
  const std::string& restrict() const { return state_.restrict().pattern(); }
  void setRestrict(const std::string& pattern) { state_.setRestrict(pattern); }
  void selectRange(std::size_t begin, std::size_t end);
  std::size_t selectionBeginIndex() const { return state_.selectionBegin(); }
  std::size_t selectionEndIndex() const { return state_.selectionEnd(); }
  bool displayAsPassword() const { return password_; }
  void setDisplayAsPassword(bool on);
  bool isEditable() const { return editable_; }
  void setEditable(bool on) { editable_ = on; }
  void setTextFormat(const text::TextFormat& f);
  const text::TextFormat& textFormat() const { return field_->format(); }

  bool hasFocus() const;
  void setFocus();
  void clearFocus();

  // Keyboard and IME input (called by TextInputFocus; tests call them directly too).
  void typeText(const std::string& utf8);
  // The IME's text being composed: shown at the caret, not yet part of the text.
  void setComposition(const std::string& utf8);
  const std::string& composition() const { return composition_; }
  // Editing keys (SDL keycodes): Backspace, Delete, Left, Right, Home, End, Return; Ctrl+A.
  void pressKey(int sdlKeycode, bool ctrl = false);

  const TextFieldPtr& textField() const { return field_; }
  void setWidth(double w) override;
  void setHeight(double h) override;
  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void dispose() override;

 private:
  friend class TextInputFocus;
  void onTouch(Event& e);
  void onStageTouch(Event& e);
  void focusChanged(bool in);
  void refresh();
  void changed();
  std::size_t indexAt(double localX) const;
  double caretX(std::size_t index) const;

  double w_, h_;
  TextEditState state_;
  std::string composition_;
  bool password_ = false;
  bool editable_ = true;
  QuadPtr hitArea_, selection_, caret_;
  TextFieldPtr field_;
  double scrollX_ = 0;
  int touchId_ = -1;
  DisplayObject* stageListened_ = nullptr;
};

using TextInputPtr = std::shared_ptr<TextInput>;

}  // namespace platform::ui
