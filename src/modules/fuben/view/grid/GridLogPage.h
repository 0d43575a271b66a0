#pragma once
// The floor's encounter log page. Only its calls so far; the encounter work fills it.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class GridLogPage : public platform::Sprite {
 public:
  GridLogPage();

  void dispose() override;
  // The calls made on it, in order.
  std::vector<std::string> calls;
};

}  // namespace modules::fuben
