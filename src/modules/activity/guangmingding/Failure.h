#pragma once
// The boss event's result panel, put on the alert layer by the battle module. It shows nothing
// yet; it counts its fillings.
#include "platform/display/DisplayObjectContainer.h"

namespace modules::activity::guangmingding {

class Failure : public platform::Sprite {
 public:
  Failure() { setName("Failure"); }
  void setData() { ++filled; }
  int filled = 0;
};

}  // namespace modules::activity::guangmingding
