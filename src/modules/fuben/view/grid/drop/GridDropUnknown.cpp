/*
 * Animates the upper mark, image_, whose tweens the base dispose removes.
 */
#include "modules/fuben/view/grid/drop/GridDropUnknown.h"

#include "modules/fuben/FubenEffect.h"

namespace modules::fuben {

GridDropUnknown::GridDropUnknown() : GridDropLayered("unknown2", "unknown1") {
  FubenEffect::getInstance().unknownJump(nullptr, image_);
}

}  // namespace modules::fuben
