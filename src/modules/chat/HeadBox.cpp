/*
 * Builds the picture name from the role id: 7 loads "head7", while 0 leaves head null.
 */
#include "modules/chat/HeadBox.h"

#include "modules/common/KitSupport.h"

namespace modules::chat {

HeadBox::HeadBox(const platform::Value& roleId, const platform::Value& lv) : level(lv.toInt()) {
  const auto id = roleId.toInt64();
  if (id == 0) return;
  head = common::kit::image("head" + std::to_string(id));
  addChild(head);
}

}  // namespace modules::chat
