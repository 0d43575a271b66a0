#pragma once
// A dotted path line: six "dot" images 30 points apart on one row, turned about a point 7 points
// below its start. Takes no touches.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::fuben {

class SmallMapLine : public platform::Sprite {
 public:
  // The pool group the node path map takes its lines from.
  static constexpr const char* POOL_LINEITEM = "MAP_LINE";
  static constexpr int DOTS = 6;

  SmallMapLine();
  // Puts the line's turning point at (x, y) and turns it by the angle (radians).
  void place(double x, double y, double angle);
};

using SmallMapLinePtr = std::shared_ptr<SmallMapLine>;

}  // namespace modules::fuben
