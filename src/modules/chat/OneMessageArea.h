#pragma once
// The one-line ticker of the newest chat line, shown while the chat panel is folded. A line that
// wraps is shortened by whole characters, with "...", until it fits one row; it takes no touches.
#include <string>

#include "modules/chat/ChatMessage.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::chat {

class OneMessageArea : public platform::Sprite {
 public:
  static constexpr double WIDTH = 450;
  static constexpr double ROW = 30;
  OneMessageArea();
  void addMessage(int type, const std::string& content, const std::string& talker, int vip = 0);
  const ChatMessagePtr& line() const { return line_; }

 private:
  ChatMessagePtr line_;
};

}  // namespace modules::chat
