#pragma once
// A star grade in half stars: n gives n / 2 full stars and a half star when n is odd.
#include "platform/display/DisplayObjectContainer.h"

namespace modules::common {

class StarBox : public platform::Sprite {
 public:
  explicit StarBox(int starLv = 0, bool needBg = true);
};

}  // namespace modules::common
