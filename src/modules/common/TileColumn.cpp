/*
 * Fills a height with copies of one tile between optional end pieces. build() works out the tile
 * count, moves spare tiles to a cache or takes them back, and lays everything out from y 0
 * downwards. The end pieces are made once in the constructor but join the column only in build(),
 * which can run again for another height.
 */
#include "modules/common/TileColumn.h"

#include <algorithm>
#include <cmath>

namespace modules::common {

namespace {
// Sizes are cut to whole numbers, so pieces land on whole offsets; a null texture counts as 0.
int intH(const platform::TexturePtr& t) { return t ? static_cast<int>(t->height()) : 0; }
int intW(const platform::TexturePtr& t) { return t ? static_cast<int>(t->width()) : 0; }
}  // namespace

TileColumn::TileColumn(platform::TexturePtr top, platform::TexturePtr tile, platform::TexturePtr bottom,
                       bool smoothing)
    : tileTex_(std::move(tile)), smoothing_(smoothing) {
  setTouchable(false);
  if (top) top_ = makePiece(top);
  if (bottom) bottom_ = makePiece(bottom);
}

platform::ImagePtr TileColumn::makePiece(const platform::TexturePtr& t) {
  auto img = std::make_shared<platform::Image>(t);
  img->setSmoothing(smoothing_);
  return img;
}

void TileColumn::build(int h) {
  builtFor_ = h;
  const int a = top_ ? intH(top_->texture()) : 0;
  const int b = bottom_ ? intH(bottom_->texture()) : 0;
  const int t = intH(tileTex_);
  // A missing tile texture has no height: the column shows its end pieces only.
  int n = t > 0 ? static_cast<int>(std::ceil(static_cast<double>(h - a - b) / t)) : 0;
  // Rounding up leaves no gap: h 100 with ends of 20 and tiles of 25 gives 60 / 25, so 3 tiles and
  // 115 drawn. Ends taller than h can give a negative count, raised to 0 here.
  n = std::max(n, 0);
  while (static_cast<int>(tiles_.size()) > n) {
    auto last = tiles_.back();
    tiles_.pop_back();
    last->removeFromParent();
    // Kept undisposed, so a taller build() can use it again.
    cache_.push_back(last);
  }
  while (static_cast<int>(tiles_.size()) < n) {
    platform::ImagePtr tile;
    if (!cache_.empty()) {
      tile = cache_.back();
      cache_.pop_back();
    } else {
      tile = makePiece(tileTex_);
    }
    tiles_.push_back(tile);
  }
  if (top_) {
    top_->setY(0);
    addChild(top_);
  }
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i]->setY(a + static_cast<double>(i) * t);
    addChild(tiles_[i]);
  }
  if (bottom_) {
    bottom_->setY(a + static_cast<double>(tiles_.size()) * t);
    addChild(bottom_);
  }
}

int TileColumn::columnWidth() const {
  int w = intW(tileTex_);
  if (top_) w = std::max(w, intW(top_->texture()));
  if (bottom_) w = std::max(w, intW(bottom_->texture()));
  return w;
}

int TileColumn::drawnHeight() const {
  return (top_ ? intH(top_->texture()) : 0) + tileCount() * intH(tileTex_) + (bottom_ ? intH(bottom_->texture()) : 0);
}

void TileColumn::dispose() {
  // Cached tiles have no parent, so Sprite::dispose() would not reach them.
  for (auto& t : cache_) t->dispose();
  cache_.clear();
  tiles_.clear();
  top_.reset();
  bottom_.reset();
  Sprite::dispose();
}

}  // namespace modules::common
