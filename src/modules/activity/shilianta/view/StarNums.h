#pragma once
// The three star flags of a ladder figure.
#include <array>
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::activity::shilianta {

class StarNums : public platform::Sprite {
 public:
  StarNums();
  // 0 to 3 flags (a text counts as its number); any other value leaves them as they are.
  void showNums(const platform::Value& stars);
  int shown() const;
  std::array<platform::ImagePtr, 3> flags;
};

}  // namespace modules::activity::shilianta
