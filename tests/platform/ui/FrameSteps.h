#pragma once
// Frame stepping and finger strokes for the scroll tests: the virtual clock and the main
// juggler move together, one 60 Hz frame at a time.
#include "platform/anim/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"

namespace uitest {

inline void frames(int n) {
  for (int i = 0; i < n; ++i) {
    platform::Clock::instance().advance(1000.0 / 60);
    platform::Juggler::main().advanceTime(1.0 / 60);
  }
}

// A finger from (x0, y0) to (x1, y1) in steps, framesPerStep frames apart; lifted unless told.
inline void drag(platform::Stage& s, double x0, double y0, double x1, double y1, int steps, int framesPerStep = 1,
                 bool lift = true) {
  s.touches().began(x0, y0);
  for (int i = 1; i <= steps; ++i) {
    frames(framesPerStep);
    s.touches().moved(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
  }
  if (lift) s.touches().ended(x1, y1);
}

}  // namespace uitest
