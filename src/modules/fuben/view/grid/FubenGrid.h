#pragma once
// The floor screen. Only its calls so far; the floor work fills it.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class FubenGrid : public platform::Sprite {
 public:
  FubenGrid();
  void open();
  void dispose() override;
  // The calls made on it, in order.
  std::vector<std::string> calls;
};

}  // namespace modules::fuben
