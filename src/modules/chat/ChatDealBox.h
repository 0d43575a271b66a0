#pragma once
// The action box of a tapped talker: view, private chat, add as friend, close. Each button's
// sname is its texture name; the owner hears the touches.
#include <memory>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::chat {

class ChatDealBox : public platform::Sprite {
 public:
  ChatDealBox();
  platform::ImagePtr bg;
  std::vector<common::ButtomItemPtr> buttons;
  common::ButtomItemPtr button(const std::string& sname) const;
};
using ChatDealBoxPtr = std::shared_ptr<ChatDealBox>;

}  // namespace modules::chat
