/*
 * Builds a row of dots once and lets place() move and turn it as a whole; without the dot texture
 * the line has no children but can still be placed.
 */
#include "modules/fuben/view/bigmap/SmallMapLine.h"

#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"
#include "platform/display/Image.h"

namespace modules::fuben {

SmallMapLine::SmallMapLine() {
  setName("mapLine");
  setTouchable(false);
  auto dot = Fuben::assetManager().getTexture("dot");
  for (int i = 0; i < DOTS; ++i) {
    if (!dot) break;
    auto img = std::make_shared<platform::Image>(dot);
    img->setPosition(15 + 30 * i, 0);
    addChild(img);
  }
  setPivotY(7);
}

void SmallMapLine::place(double x, double y, double angle) {
  setPosition(x, y);
  setRotation(angle);
}

}  // namespace modules::fuben
