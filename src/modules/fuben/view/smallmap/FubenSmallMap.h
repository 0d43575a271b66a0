#pragma once
// The node path map of the current map. Only its calls so far; the map screens fill it.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class FubenSmallMap : public platform::Sprite {
 public:
  FubenSmallMap();
  void open();
  void dispose() override;
  // The calls made on it, in order.
  std::vector<std::string> calls;
};

}  // namespace modules::fuben
