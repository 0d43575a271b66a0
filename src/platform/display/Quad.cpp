/*
 * Draws a flat rectangle by handing the painter a null texture source along with the colour.
 */
#include "platform/display/Quad.h"

#include "platform/render/Painter.h"

namespace platform {

Quad::Quad(double width, double height, std::uint32_t rgb)
    : w_(width > 0 ? width : 0), h_(height > 0 ? height : 0), color_(rgb & 0xFFFFFF) {}

void Quad::setSize(double w, double h) {
  // Negative and NaN sizes become 0, the same rule as in the constructor.
  w_ = w > 0 ? w : 0;
  h_ = h > 0 ? h : 0;
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const { return boundsOfLocal({0, 0, w_, h_}, targetSpace); }

void Quad::render(Painter& painter, const Matrix& world, double alpha) {
  painter.drawRect(world, {0, 0, w_, h_}, {0, 0, 1, 1}, nullptr, color_, alpha, true);
}

}  // namespace platform
