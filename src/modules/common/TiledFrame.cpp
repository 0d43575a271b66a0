/*
 * Lays out a frame from columns that are reused across resizes. A size change rebuilds heights
 * first and widths second, because the width pass reads the side column's width and compares each
 * column's built height with the new one. Middle columns move between the shown list and the
 * cache, so the middle maker runs only when the cache is empty.
 */
#include "modules/common/TiledFrame.h"

#include <cmath>

namespace modules::common {

TiledFrame::TiledFrame(int step, ColumnMaker side, ColumnMaker middle) : step_(step), makeMiddle_(std::move(middle)) {
  left_ = side();
  right_ = side();
  right_->setScaleX(-1);
  addChild(left_);
  addChild(right_);
}

void TiledFrame::setFrameSize(int w, int h) {
  if (released_) return;
  const bool heightChanged = h != h_;
  const bool widthChanged = w != w_;
  h_ = h;
  w_ = w;
  if (heightChanged) layoutHeight();
  if (widthChanged || heightChanged) layoutWidth();
}

void TiledFrame::clear() {
  for (auto& c : middles_) {
    c->removeFromParent();
    cache_.push_back(c);
  }
  middles_.clear();
}

void TiledFrame::layoutHeight() {
  left_->build(h_);
  right_->build(h_);
  for (auto& c : middles_) c->build(h_);
}

void TiledFrame::layoutWidth() {
  clear();
  const int L = left_->columnWidth();
  // With w 500, L 60 and step 50, ceil(380 / 50) gives 8 columns and a right edge at 520: the
  // frame may come out wider than asked.
  const int m = static_cast<int>(std::ceil(static_cast<double>(w_ - 2 * L) / step_));
  for (int i = 0; i < m; ++i) {
    TileColumnPtr c;
    if (!cache_.empty()) {
      c = cache_.back();
      cache_.pop_back();
    } else {
      c = makeMiddle_();
    }
    // A cached column may date from an earlier height; one that already fits is left as it is.
    if (c->builtHeight() != h_) c->build(h_);
    c->setX(L + step_ * i);
    // Under the side columns, so their edges cover the tiles' ends.
    addChildAt(c, static_cast<int>(middles_.size()));
    middles_.push_back(c);
  }
  left_->setX(0);
  // Below 2L - step + 1 the count is negative and the right column moves over the left one.
  right_->setX(2 * L + step_ * m);
}

int TiledFrame::drawnWidth() const { return 2 * left_->columnWidth() + step_ * static_cast<int>(middles_.size()); }

int TiledFrame::drawnHeight() const { return left_->drawnHeight(); }

void TiledFrame::dispose() {
  if (released_) return;
  released_ = true;
  // Cached columns are no longer children of the frame, so they are disposed by hand here.
  for (auto& c : cache_) c->dispose();
  cache_.clear();
  middles_.clear();
  Sprite::dispose();
}

}  // namespace modules::common
