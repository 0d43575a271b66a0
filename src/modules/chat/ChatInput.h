#pragma once
// The chat input line: the channel sign, the say input (at most MAX_CHARS characters) and, for
// the private channel only, the addressee's name input over the picture "to". A touch on the
// name input selects its whole text so that typing replaces the hint.
#include <memory>
#include <string>

#include "modules/common/GameInput.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::chat {

class ChatInput : public platform::Sprite {
 public:
  static constexpr const char* DEFAULT_INFO = "点击这里输入私聊玩家名称";
  static constexpr std::size_t MAX_CHARS = 40;
  ChatInput(double x, double y);
  void setStyle(int channel);
  void destroy();
  // True when the name input holds a name the player typed (not empty, not the hint).
  bool hasAddressee() const;

  common::GameInputPtr sayInput, nameInput;
  platform::ImagePtr sign, toBg;
  int channel = 1;

 private:
  void onNameTouch(platform::Event& e);
};
using ChatInputPtr = std::shared_ptr<ChatInput>;

}  // namespace modules::chat
