/*
 * Animates the under-picture, whose tweens GridDropLayered removes on dispose.
 */
#include "modules/fuben/view/grid/drop/GridDropWine.h"

#include "modules/fuben/FubenEffect.h"

namespace modules::fuben {

GridDropWine::GridDropWine() : GridDropLayered("wine2", "wine1") {
  FubenEffect::getInstance().wineAlpha(nullptr, under_);
}

}  // namespace modules::fuben
