/*
 * Builds black quads that the target container holds and the caller may keep too; the dim and the
 * bottom pair both go through wall().
 */
#include "modules/guide/GuideWalls.h"

namespace modules::guide {

platform::QuadPtr GuideWalls::wall(platform::DisplayObjectContainer& into, double x, double y, double w, double h,
                                   double alpha) {
  auto q = std::make_shared<platform::Quad>(w, h, 0x000000);
  q->setPosition(x, y);
  q->setAlpha(alpha);
  into.addChild(q);
  return q;
}

platform::QuadPtr GuideWalls::dim(platform::DisplayObjectContainer& into, double alpha) {
  auto q = wall(into, 0, 0, 640, 960, alpha);
  q->setName("guideDim");
  return q;
}

void GuideWalls::bottomWall(platform::DisplayObjectContainer& into, platform::QuadPtr* left, platform::QuadPtr* right) {
  // Left covers x 0 to 260 and right 390 to 650, leaving a gap 130 wide.
  auto l = wall(into, BOTTOM_LEFT_X, BOTTOM_Y, BOTTOM_W, BOTTOM_H);
  auto r = wall(into, BOTTOM_RIGHT_X, BOTTOM_Y, BOTTOM_W, BOTTOM_H);
  if (left) *left = l;
  if (right) *right = r;
}

}  // namespace modules::guide
