#include "modules/fuben/view/grid/FubenGrid.h"

namespace modules::fuben {

FubenGrid::FubenGrid() { setName("FubenGrid"); }

void FubenGrid::open() { calls.push_back("open"); }

void FubenGrid::dispose() {
  calls.push_back("dispose");
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
