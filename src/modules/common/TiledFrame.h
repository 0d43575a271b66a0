#pragma once
// A frame tiled from columns: a left column, middle columns `step` points apart and the left column
// mirrored on the right (scale x -1, so its x is its right edge). With L the left column's width,
// m = ceil((w - 2L) / step) middle columns stand at L + step i and the right column at 2L + step m.
// Removed middle columns wait in a cache (last in, first out) and are rebuilt for the current height.
#include <functional>
#include <vector>

#include "modules/common/TileColumn.h"

namespace modules::common {

class TiledFrame : public platform::Sprite {
 public:
  using ColumnMaker = std::function<TileColumnPtr()>;

  // Builds nothing yet; call setFrameSize.
  TiledFrame(int step, ColumnMaker side, ColumnMaker middle);

  void setFrameSize(int w, int h);
  // Moves every middle column into the cache.
  void clear();

  int requestedWidth() const { return w_; }
  int requestedHeight() const { return h_; }
  // 2L + step x (middle columns), and the side column's drawn height.
  int drawnWidth() const;
  int drawnHeight() const;

  const TileColumnPtr& leftColumn() const { return left_; }
  const TileColumnPtr& rightColumn() const { return right_; }
  const std::vector<TileColumnPtr>& middleColumns() const { return middles_; }
  int cachedColumns() const { return static_cast<int>(cache_.size()); }
  int step() const { return step_; }

  void dispose() override;

 protected:
  bool disposedFrame() const { return released_; }

 private:
  void layoutWidth();
  void layoutHeight();

  int step_;
  ColumnMaker makeMiddle_;
  TileColumnPtr left_, right_;
  std::vector<TileColumnPtr> middles_, cache_;
  int w_ = -1, h_ = -1;
  bool released_ = false;
};

}  // namespace modules::common
