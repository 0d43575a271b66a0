#pragma once
// A textured quad. Its size is the texture's when made; setTexture keeps the size unless asked to
// resize. Without a texture (or with a disposed one) it draws nothing; it still has its size and
// takes touches.
#include <array>
#include <optional>

#include "platform/display/Quad.h"
#include "platform/texture/Texture.h"

namespace platform {

class Image : public Quad {
 public:
  explicit Image(TexturePtr texture);

  const TexturePtr& texture() const { return texture_; }
  void setTexture(TexturePtr t, bool resize = false);
  // The size of the current texture (nothing happens without one).
  void readjustSize();
  // Linear filtering when scaled (on), or nearest pixels (off).
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool on) { smoothing_ = on; }
  // Texture coordinates of one corner (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right)
  // in 0..1 of the texture; by default the corners of the texture.
  void setTexCoords(int corner, double u, double v);
  Point texCoords(int corner) const;

  void render(Painter& painter, const Matrix& world, double alpha) override;
  // Drops the texture reference (the texture itself belongs to whoever made it).
  void dispose() override;

 private:
  TexturePtr texture_;
  bool smoothing_ = true;
  std::array<Point, 4> texCoords_{Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace platform
