#pragma once
// The dice game of a revealed dice cell. Only its calls so far; the encounter work fills it.
#include "modules/fuben/view/grid/event/PendingPopup.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class GridArea;

class Dice : public PendingPopup {
 public:
  Dice() : PendingPopup("gridEventDice") { calls.push_back("new"); }
  void setData(const platform::Value& record, GridArea* grid);
  platform::Value record;
  GridArea* grid = nullptr;
};

}  // namespace modules::fuben
