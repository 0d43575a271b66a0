#pragma once
// The rankings reply read into the rows of one tab, apart from the screen that draws them.
#include <vector>

#include "platform/value/Value.h"

namespace modules::top {

struct TopRows {
  // The tab's ranking ({self, list}), or undefined when the reply has none there.
  platform::Value ranking;
  // The ranked players of the tab, at most the list cap of them, each with the row fields the
  // hero row reads and "my" set on the player's own place.
  std::vector<platform::Value> rows;

  static TopRows read(const platform::Value& topData, int page);
};

}  // namespace modules::top
