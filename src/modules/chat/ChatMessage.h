#pragma once
// One chat line: the channel title, for players an optional VIP tag and the talker's name, then
// the words. Names and words are plain text, never markup. In ticker form (forTicker) the name
// is white, carries no record and nothing takes touches.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::chat {

class ChatMessage : public platform::Sprite {
 public:
  static constexpr std::uint32_t VIP_COLOUR = 0xE30400;
  static constexpr std::uint32_t NAME_COLOUR = 0x18FB00;
  static constexpr std::uint32_t SYSTEM_COLOUR = 0xFF00FF;
  static constexpr std::uint32_t TEXT_COLOUR = 0xFFFFFF;
  static constexpr double TITLE_W = 90, VIP_W = 60, NAME_W = 100;
  // Characters of a received text that are shown; the rest is left off.
  static constexpr std::size_t DISPLAY_MAX = 500;
  static std::string displayCut(const std::string& text);

  ChatMessage(const std::string& title, const std::string& talker, const std::string& text,
              const platform::Value& sayUserId, int type, double width = 500, int vip = 0, bool forTicker = false);
  void reSetText(const std::string& title, const std::string& talker, const std::string& text,
                 const platform::Value& sayUserId, int type, int vip = 0);
  // The height of the tallest piece.
  double lineHeight();

  common::GameTextPtr titleText, vipText, talkerName, msg;

 private:
  void build(const std::string& title, const std::string& talker, const std::string& text,
             const platform::Value& sayUserId, int type, int vip);
  double width_;
  bool forTicker_;
};
using ChatMessagePtr = std::shared_ptr<ChatMessage>;

}  // namespace modules::chat
