/*
 * Stacks four buttons in one column over a background and looks them up by texture name.
 */
#include "modules/chat/ChatDealBox.h"

#include <algorithm>

#include "modules/common/KitSupport.h"

namespace modules::chat {

ChatDealBox::ChatDealBox() {
  bg = common::kit::image("dealBoxBg");
  addChild(bg);
  const double w = std::max(200.0, bg->quadWidth());
  double y = 30;
  for (const char* name : {"showBtn", "privateChatBtn", "addFriendBtn", "closeDealBtn"}) {
    auto b = std::make_shared<common::ButtomItem>(common::kit::texture(name));
    b->sname = name;
    b->setPosition(w / 2, y + b->pivotY());
    // The step is at least 65: a 40 high button counts as 50, plus the gap of 15.
    y += std::max(50.0, b->_bg->quadHeight()) + 15;
    buttons.push_back(b);
    addChild(b);
  }
}

// Gives null for an unknown name.
common::ButtomItemPtr ChatDealBox::button(const std::string& sname) const {
  for (const auto& b : buttons)
    if (b->sname == sname) return b;
  return nullptr;
}

}  // namespace modules::chat
