#pragma once
// The dice game's cell: one picture.
#include "modules/fuben/view/grid/drop/GridDropItem.h"

namespace modules::fuben {

class GridDropDice : public GridDropItem {
 public:
  GridDropDice();
  void setData(const platform::Value&) override {}
};

}  // namespace modules::fuben
