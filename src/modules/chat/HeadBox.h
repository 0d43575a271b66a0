#pragma once
// A role portrait: "head" + role id from the shared asset manager; nothing for role id 0. The
// level is kept, not shown.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::chat {

class HeadBox : public platform::Sprite {
 public:
  explicit HeadBox(const platform::Value& roleId = platform::Value(0), const platform::Value& level = platform::Value(0));
  platform::ImagePtr head;
  int level = 0;
};

}  // namespace modules::chat
