#pragma once
// Walls: quads laid so that only a hole over the target stays open. A quad takes touches whatever
// its alpha, so an alpha-0 wall blocks as well as a visible one.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"

namespace modules::guide {

struct GuideWalls {
  static constexpr double VISIBLE = 0.7, INVISIBLE = 0, PATCH = 0.2, DIM = 0.5;
  // The lessons' last picture: two walls that leave only the HUD's adventure entry open.
  static constexpr double BOTTOM_W = 260, BOTTOM_H = 110, BOTTOM_Y = 850, BOTTOM_LEFT_X = 0, BOTTOM_RIGHT_X = 390;

  // A black quad at (x, y) added on top of `into`.
  static platform::QuadPtr wall(platform::DisplayObjectContainer& into, double x, double y, double w, double h,
                                double alpha = VISIBLE);
  // The 640 x 960 dim that takes every touch.
  static platform::QuadPtr dim(platform::DisplayObjectContainer& into, double alpha = DIM);
  // The bottom wall's two quads, left then right.
  static void bottomWall(platform::DisplayObjectContainer& into, platform::QuadPtr* left = nullptr,
                         platform::QuadPtr* right = nullptr);
};

}  // namespace modules::guide
