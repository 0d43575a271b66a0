#pragma once
// The word question's cell: a bobbing mark over its base.
#include "modules/fuben/view/grid/drop/GridDropLayered.h"

namespace modules::fuben {

class GridDropUnknown : public GridDropLayered {
 public:
  GridDropUnknown();
};

}  // namespace modules::fuben
