/*
 * Computes the drawing rectangle from the screen size and hands it to the renderer together with
 * the design size.
 */
#include "core/Viewport.h"

#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "platform/render/Renderer.h"

namespace core {

platform::Rectangle Viewport::compute(int screenW, int screenH) {
  const double gw = Global::GameWidth, gh = Global::GameHeight;
  // A screen without area gets the design size itself, which also keeps the divisions below from
  // meeting zero.
  if (screenW <= 0 || screenH <= 0) return {0, 0, gw, gh};
  if (screenH == 1136 || screenH == 1280) return {0, 0, double(screenW), double(screenH)};
  // Design units per pixel on the tighter side. For 1536 x 2048, s is 0.46875, w about 1365.33 and
  // h 2048, so x is 170 / 2 = 85 and y is 0.
  const double s = std::max(gw / screenW, gh / screenH);
  const double w = gw / s, h = gh / s;
  // Truncated, then halved with the remainder dropped.
  const long x = static_cast<long>(std::trunc(screenW - w)) / 2;
  const long y = static_cast<long>(std::trunc(screenH - h)) / 2;
  return {double(x), double(y), w, h};
}

void Viewport::apply(platform::Renderer& renderer) {
  renderer.setViewport(compute(renderer.outputWidth(), renderer.outputHeight()), Global::GameWidth,
                       Global::GameHeight);
}

}  // namespace core
