/*
 * Draws a texture stretched over a quad of the image's size, passing corner positions and texture
 * coordinates to the painter in the same corner order.
 */
#include "platform/display/Image.h"

#include "platform/render/Painter.h"
#include "platform/texture/TextureSource.h"

namespace platform {

// The base is initialized before texture_, so the size is read before the pointer is moved away.
Image::Image(TexturePtr texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

void Image::setTexture(TexturePtr t, bool resize) {
  texture_ = std::move(t);
  if (resize) readjustSize();
}

void Image::readjustSize() {
  if (texture_) setSize(texture_->width(), texture_->height());
}

void Image::setTexCoords(int corner, double u, double v) {
  if (corner >= 0 && corner < 4) texCoords_[corner] = {u, v};
}

Point Image::texCoords(int corner) const { return corner >= 0 && corner < 4 ? texCoords_[corner] : Point{}; }

void Image::render(Painter& painter, const Matrix& world, double alpha) {
  if (!texture_ || !texture_->source() || w_ <= 0 || h_ <= 0) return;
  const Texture& t = *texture_;
  const double tw = t.width(), th = t.height();
  if (tw <= 0 || th <= 0) return;
  const double sx = w_ / tw, sy = h_ / th;
  // A trimmed region sits inside its frame at the frame's offset.
  Rectangle r{0, 0, w_, h_};
  // For a texture 100 wide drawn 200 wide, sx is 2: a frame x of -10 and a region 60 wide give a
  // left edge at 20 and a width of 120.
  if (t.frame()) r = {-t.frame()->x * sx, -t.frame()->y * sy, t.region().width * sx, t.region().height * sy};
  const Point pos[4] = {{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
  const Rectangle uv = t.uvRect();
  Point tex[4];
  // Corner values are fractions of the texture's own part of the source: with uv.x 0.5 and width
  // 0.25, a corner at 1 lands on 0.75.
  for (int i = 0; i < 4; ++i) tex[i] = {uv.x + texCoords_[i].x * uv.width, uv.y + texCoords_[i].y * uv.height};
  painter.drawQuad(world, pos, tex, t.source(), color_, alpha, smoothing_);
}

void Image::dispose() {
  texture_.reset();
  Quad::dispose();
}

}  // namespace platform
