#pragma once
// The duel popup of a revealed player cell. Only its calls so far; the encounter work fills it.
#include "modules/fuben/view/grid/event/PendingPopup.h"

namespace modules::fuben {

class GridItem;

class GridQiecuo : public PendingPopup {
 public:
  GridQiecuo() : PendingPopup("gridqiecuo") { calls.push_back("new"); }
  void open(const std::shared_ptr<GridItem>& cell);
  std::weak_ptr<GridItem> cell;
};

}  // namespace modules::fuben
