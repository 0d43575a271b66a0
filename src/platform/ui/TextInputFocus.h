#pragma once
// The one text input with the keyboard focus, and the bridge from SDL's keyboard and IME
// events to it: once an input has had the focus, an SDL event watch hands every queued event
// to handleEvent (on the pumping thread), so no event pump needs to know of inputs.
#include <memory>

union SDL_Event;

namespace platform::ui {

class TextInput;

class TextInputFocus {
 public:
  static TextInputFocus& instance();

  TextInput* focused() const;
  // Null clears the focus. Starts SDL text input (and IME) while an input has the focus.
  void setFocus(TextInput* input);
  // True when the event was for the focused input.
  bool handleEvent(const SDL_Event& e);

 private:
  TextInputFocus() = default;
  std::weak_ptr<TextInput> focused_;
};

}  // namespace platform::ui
