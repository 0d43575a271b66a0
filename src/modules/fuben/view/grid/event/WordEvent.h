#pragma once
// The word question of a revealed word cell. Only its calls so far; the encounter work fills it.
#include "modules/fuben/view/grid/event/PendingPopup.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class GridArea;

class WordEvent : public PendingPopup {
 public:
  WordEvent() : PendingPopup("gridEventWord") { calls.push_back("new"); }
  void setData(const platform::Value& record, GridArea* grid);
  platform::Value record;
  GridArea* grid = nullptr;
};

}  // namespace modules::fuben
