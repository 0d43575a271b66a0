/*
 * Lays out the chat entry line and switches it between channels. setStyle() changes the sign and
 * shows the addressee row for channel 3 alone; the texts already typed are left untouched.
 */
#include "modules/chat/ChatInput.h"

#include "modules/common/KitSupport.h"
#include "platform/display/TouchEvent.h"
#include "platform/formats/Utf8.h"

namespace modules::chat {

ChatInput::ChatInput(double x, double y) {
  setPosition(x, y);
  sign = common::kit::image("world");
  addChild(sign);
  sayInput = std::make_shared<common::GameInput>(60, 0, 340, 30);
  sayInput->setMaxChars(MAX_CHARS);
  addChild(sayInput);
  toBg = common::kit::image("to");
  toBg->setY(-40);
  addChild(toBg);
  nameInput = std::make_shared<common::GameInput>(60, -40, 400, 30, DEFAULT_INFO);
  nameInput->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ChatInput::onNameTouch));
  addChild(nameInput);
  // Comes last because it uses the sign, picture and name input made above.
  setStyle(1);
}

void ChatInput::setStyle(int ch) {
  const char* look = ch == 1 ? "world" : ch == 2 ? "guild" : ch == 3 ? "private" : nullptr;
  // A channel outside 1 to 3 changes nothing, so the previous one stays in force.
  if (!look) return;
  channel = ch;
  sign->setTexture(common::kit::texture(look), true);
  toBg->setVisible(ch == 3);
  nameInput->setVisible(ch == 3);
}

bool ChatInput::hasAddressee() const {
  const std::string& n = nameInput->text();
  // The hint is ordinary text in the input, so it has to be ruled out by comparison.
  return !n.empty() && n != DEFAULT_INFO;
}

void ChatInput::onNameTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(nameInput.get(), platform::TouchPhase::Began)) return;
  // The range counts characters, not bytes: the hint has 12 characters in 36 bytes.
  nameInput->selectRange(0, platform::utf8::length(nameInput->text()));
}

void ChatInput::destroy() {
  nameInput->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ChatInput::onNameTouch));
  removeFromParent(true);
}

}  // namespace modules::chat
