#pragma once
// A filled rectangle of one colour, from (0, 0) to its size in its own space.
#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace platform {

class Quad : public DisplayObject {
 public:
  Quad(double width, double height, std::uint32_t rgb = 0xFFFFFF);

  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
  // The unscaled size (width() and height() include the scale).
  double quadWidth() const { return w_; }
  double quadHeight() const { return h_; }
  void setSize(double w, double h);

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void render(Painter& painter, const Matrix& world, double alpha) override;

 protected:
  double w_, h_;
  std::uint32_t color_;
};

using QuadPtr = std::shared_ptr<Quad>;

}  // namespace platform
