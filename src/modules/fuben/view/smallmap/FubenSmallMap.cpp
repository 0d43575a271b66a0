#include "modules/fuben/view/smallmap/FubenSmallMap.h"

namespace modules::fuben {

FubenSmallMap::FubenSmallMap() { setName("FubenSmallMap"); }

void FubenSmallMap::open() { calls.push_back("open"); }

void FubenSmallMap::dispose() {
  calls.push_back("dispose");
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
