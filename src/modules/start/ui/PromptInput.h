#pragma once
// A text input restricted to 0-9, A-Z and a-z that starts with a prompt. Touching it while the
// prompt shows empties it; a masked input hides what is typed or filled in but shows its prompt
// plainly. It counts as empty while it is empty or shows its prompt.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/TextInput.h"

namespace modules::start {

class PromptInput : public platform::Sprite {
 public:
  static constexpr const char* RESTRICT = "0-9A-Za-z";

  PromptInput(std::string prompt, bool masked, double width, double height);
  void showPrompt();
  // Fills the text; unmasked shows it plainly even in a masked input.
  void fill(const std::string& text, bool unmasked = false);
  bool isEmpty() const;
  bool showsPrompt() const { return prompting_; }
  std::string value() const { return isEmpty() ? std::string() : input_->text(); }
  const platform::ui::TextInputPtr& input() const { return input_; }
  // What a touch on it does while the prompt shows (also called by tests without focus).
  void onFocus();

 private:
  std::string prompt_;
  bool masked_;
  bool prompting_ = true;
  platform::ui::TextInputPtr input_;
};

}  // namespace modules::start
