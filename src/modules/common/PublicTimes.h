#pragma once
// The new-content badges: three process-wide flags (equipment making, gem merging, manual merging)
// filled by the login chain, cleared by the matching screens, and the badge mark "xiaoquanquan"
// put on a host while its flag is set.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::common {

class PublicTimes {
 public:
  PublicTimes() = delete;
  static constexpr const char* PUBLIC_TIMES_CHANGE = "public_times_change";

  // Undefined until the login chain sets an array of three.
  static inline platform::Value TIMES;

  // Flag pos to 0 and "public_times_change" on the bus (also when it was 0); nothing before the
  // flags exist.
  static void setTimeWidthPos(int pos);
  // The badge on sp at (x, y) when flag pos is set; with needListener it leaves once the flag is
  // cleared. It always leaves when sp leaves the stage. Returns the badge, or null.
  static platform::DisplayObjectPtr addSign(const platform::DisplayObjectPtr& sp, int pos, double x, double y,
                                            bool needListener = false);
  static bool flagSet(int pos);
};

}  // namespace modules::common
