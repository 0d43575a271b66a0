#pragma once
// The wine contest's jar over its fading glow.
#include "modules/fuben/view/grid/drop/GridDropLayered.h"

namespace modules::fuben {

class GridDropWine : public GridDropLayered {
 public:
  GridDropWine();
};

}  // namespace modules::fuben
