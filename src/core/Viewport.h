#pragma once
// Where the 640 x 960 design space goes on a screen of W x H pixels: scaled uniformly to fit and
// centred with bars on two sides, except on screens exactly 1136 or 1280 high, which it fills
// (stretched).
#include "platform/display/Geom.h"

namespace platform {
class Renderer;
}

namespace core {

class Viewport {
 public:
  static platform::Rectangle compute(int screenW, int screenH);
  // Points the renderer's design space at the rectangle for its own output size.
  static void apply(platform::Renderer& renderer);
};

}  // namespace core
