#pragma once
// The hero pages' carousel: moves the page makes itself, which its scroll listener must not take
// for the player's, and the page a scroll rests on.
#include <algorithm>
#include <cmath>

#include "platform/ui/ScrollContainer.h"

namespace modules::common {

// Scrolls to `pos` with `jumping` up meanwhile, so that the listener ignores the move.
inline void jumpTo(platform::ui::ScrollContainer& s, double pos, bool& jumping) {
  jumping = true;
  s.setHorizontalScrollPosition(pos);
  jumping = false;
}

// The page a scroll at `pos` rests on, held within 0..last.
inline int restingPage(double pos, double pageW, int last) {
  return std::clamp(static_cast<int>(std::lround(pos / pageW)), 0, last);
}

}  // namespace modules::common
