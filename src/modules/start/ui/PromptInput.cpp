/*
 * Shows the prompt as ordinary text of the input, so prompting_, not the content, tells a prompt
 * from an entry. showPrompt sets the flag; fill, a focus or a differing change clears it.
 */
#include "modules/start/ui/PromptInput.h"

#include "platform/display/Event.h"
#include "platform/display/Quad.h"

namespace modules::start {

PromptInput::PromptInput(std::string prompt, bool masked, double width, double height)
    : prompt_(std::move(prompt)), masked_(masked), input_(std::make_shared<platform::ui::TextInput>(width, height)) {
  addChild(std::make_shared<platform::Quad>(width, height, 0x1A1A1A));
  platform::text::TextFormat f;
  f.size = 20;
  f.color = 0xFFFFFF;
  f.vAlign = platform::text::VAlign::Center;
  input_->setTextFormat(f);
  input_->setRestrict(RESTRICT);
  addChild(input_);
  input_->addEventListener(platform::ui::TextInput::FOCUS_IN,
                           platform::EventListener::bound(this, "focus", [this](platform::Event&) { onFocus(); }));
  // Text can also change without a focus, which ends the prompt too. The comparison ignores a
  // change event that showPrompt's own setText may raise.
  input_->addEventListener("change", platform::EventListener::bound(this, "change", [this](platform::Event&) {
                             if (prompting_ && input_->text() != prompt_) prompting_ = false;
                           }));
  showPrompt();
}

void PromptInput::showPrompt() {
  prompting_ = true;
  input_->setDisplayAsPassword(false);
  input_->setText(prompt_);
}

// With masked_ true, unmasked true gives true && false, so the text shows plainly; the default
// hides it.
void PromptInput::fill(const std::string& text, bool unmasked) {
  prompting_ = false;
  input_->setDisplayAsPassword(masked_ && !unmasked);
  input_->setText(text);
}

bool PromptInput::isEmpty() const { return prompting_ || input_->text().empty(); }

void PromptInput::onFocus() {
  if (!prompting_) return;
  prompting_ = false;
  input_->setDisplayAsPassword(masked_);
  input_->setText("");
}

}  // namespace modules::start
