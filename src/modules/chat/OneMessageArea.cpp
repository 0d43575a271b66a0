#include "modules/chat/OneMessageArea.h"

#include "modules/chat/ChatArea.h"
#include "platform/formats/Utf8.h"

namespace modules::chat {

OneMessageArea::OneMessageArea() { setTouchable(false); }

void OneMessageArea::addMessage(int type, const std::string& content, const std::string& talker, int vip) {
  const std::string title = ChatArea::channelName(type);
  auto draw = [&](const std::string& text) {
    if (!line_) {
      line_ = std::make_shared<ChatMessage>(title, talker, text, platform::Value(), type, WIDTH, vip, true);
      addChild(line_);
    } else {
      line_->reSetText(title, talker, text, platform::Value(), type, vip);
    }
  };
  draw(content);
  std::string text = content;
  while (line_->lineHeight() > ROW && !text.empty()) {
    const std::size_t n = platform::utf8::length(text);
    text = platform::utf8::left(text, n - 1);
    draw(text + "...");
  }
}

}  // namespace modules::chat
