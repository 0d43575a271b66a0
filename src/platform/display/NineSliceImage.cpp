/*
 * Cuts a texture region into a three by three grid and draws it over a box of w_ by h_ in the
 * object's own space. The setters only store the box; render works out the source and target cuts
 * afresh each time, so a new size, grid or texture shows at the next draw. Columns and rows are
 * cut independently by split, then each cell becomes one rectangle, or a run of tiles for a tiled
 * centre.
 */
#include "platform/display/NineSliceImage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"
#include "platform/texture/TextureSource.h"

namespace platform {

namespace {
// Splits a length into three parts; the fixed ends shrink together when the length is too short.
void split(double total, double lo, double hi, double out[3]) {
  // With ends 20 and 30, a total of 100 gives 20, 50, 30, while a total of 25 halves both ends and
  // gives 10, 0, 15.
  if (total >= lo + hi) {
    out[0] = lo;
    out[1] = total - lo - hi;
    out[2] = hi;
    return;
  }
  const double f = lo + hi > 0 ? total / (lo + hi) : 0;
  out[0] = lo * f;
  out[1] = 0;
  out[2] = hi * f;
}
// Many tiny tiles would cost more than they show: stretch instead.
constexpr double kMaxTiles = 4096;
}  // namespace

NineSliceImage::NineSliceImage(TexturePtr texture, const Rectangle& grid, bool tiledCentre)
    : texture_(std::move(texture)), grid_(grid), tiled_(tiledCentre) {
  // The box starts at the texture's size; setTexture later leaves w_ and h_ alone.
  if (texture_) {
    w_ = texture_->width();
    h_ = texture_->height();
  }
}

void NineSliceImage::setSize(double w, double h) {
  // The comparison is false for NaN too, so a negative or NaN size is stored as 0 and render then
  // draws nothing.
  w_ = w > 0 ? w : 0;
  h_ = h > 0 ? h : 0;
}

void NineSliceImage::setWidth(double w) {
  // The width asked for includes the scale: at scaleX 2 or -2, setWidth(100) stores 50. A zero
  // scale cannot be divided by, so the width is stored as given.
  const double s = std::fabs(scaleX());
  setSize(s > 0 ? w / s : w, h_);
}

void NineSliceImage::setHeight(double h) {
  const double s = std::fabs(scaleY());
  setSize(w_, s > 0 ? h / s : h);
}

Rectangle NineSliceImage::getBounds(const DisplayObject* targetSpace) const {
  return boundsOfLocal({0, 0, w_, h_}, targetSpace);
}

void NineSliceImage::render(Painter& painter, const Matrix& world, double alpha) {
  if (!texture_ || !texture_->source() || w_ <= 0 || h_ <= 0) return;
  const Texture& t = *texture_;
  const Rectangle reg = t.region();
  const double sw = t.source()->width(), sh = t.source()->height();
  if (sw <= 0 || sh <= 0) return;
  // Clamping the grid's origin here and its far edge below keeps the cuts in rising order inside
  // the region, so no cell has a negative size or reads a neighbouring part of the source.
  const Rectangle g{std::clamp(grid_.x, 0.0, reg.width), std::clamp(grid_.y, 0.0, reg.height),
                    std::max(0.0, grid_.width), std::max(0.0, grid_.height)};
  // Source columns and rows in texture points.
  const double srcX[4] = {0, g.x, std::min(reg.width, g.x + g.width), reg.width};
  const double srcY[4] = {0, g.y, std::min(reg.height, g.y + g.height), reg.height};
  double dw[3], dh[3];
  split(w_, srcX[1], srcX[3] - srcX[2], dw);
  split(h_, srcY[1], srcY[3] - srcY[2], dh);
  const double dstX[4] = {0, dw[0], dw[0] + dw[1], w_};
  const double dstY[4] = {0, dh[0], dh[0] + dh[1], h_};
  // The region may be part of a larger source, so its offset is added before dividing by the
  // source size.
  auto uv = [&](double x0, double y0, double x1, double y1) {
    return Rectangle{(reg.x + x0) / sw, (reg.y + y0) / sh, (x1 - x0) / sw, (y1 - y0) / sh};
  };
  TextureSource* src = t.source();
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const Rectangle dst{dstX[c], dstY[r], dstX[c + 1] - dstX[c], dstY[r + 1] - dstY[r]};
      if (dst.width <= 0 || dst.height <= 0) continue;
      const double cellW = srcX[c + 1] - srcX[c], cellH = srcY[r + 1] - srcY[r];
      // Besides skipping empty cells, this keeps the divisions and the tile loops below from
      // meeting a zero step, which would never end.
      if (cellW <= 0 || cellH <= 0) continue;
      const bool tile = tiled_ && r == 1 && c == 1 && (dst.width / cellW) * (dst.height / cellH) <= kMaxTiles;
      if (!tile) {
        painter.drawRect(world, dst, uv(srcX[c], srcY[r], srcX[c + 1], srcY[r + 1]), src, color_, alpha, smoothing_);
        continue;
      }
      for (double y = 0; y < dst.height; y += cellH) {
        // The last row and column are cropped, not squeezed: a width of 25 with a cell of 10 draws
        // 10, 10 and 5, and uv takes the same 5 points of texture.
        const double th = std::min(cellH, dst.height - y);
        for (double x = 0; x < dst.width; x += cellW) {
          const double tw = std::min(cellW, dst.width - x);
          painter.drawRect(world, {dst.x + x, dst.y + y, tw, th},
                           uv(srcX[1], srcY[1], srcX[1] + tw, srcY[1] + th), src, color_, alpha, smoothing_);
        }
      }
    }
  }
}

void NineSliceImage::dispose() {
  texture_.reset();
  DisplayObject::dispose();
}

}  // namespace platform
