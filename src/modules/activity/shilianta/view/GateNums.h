#pragma once
// The floor-number badge of a ladder figure.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::activity::shilianta {

class GateNums : public platform::Sprite {
 public:
  GateNums();
  void setTxt(const std::string& text);
  common::GameTextPtr text;
};

}  // namespace modules::activity::shilianta
