#pragma once
// The text page of an event: its heading and its text in a scroll area.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::active {

class Preview : public platform::Sprite {
 public:
  static constexpr double WIDTH = 450, HEIGHT = 610;
  explicit Preview(const platform::Value& activeData);
};

}  // namespace modules::active
