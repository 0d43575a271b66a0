#pragma once
// The small tip box hosts pop up over skills, rewards and shop rows: a name and a description.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::common {

class TipsArea : public platform::Sprite {
 public:
  // An object with `name` and `desc`.
  explicit TipsArea(const platform::Value& info);
};

}  // namespace modules::common
