#pragma once
// One column of a tiled frame: an optional top piece, a stack of middle tiles and an optional
// bottom piece, rebuilt for a height with its own cache of removed tiles.
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common {

class TileColumn : public platform::Sprite {
 public:
  // top and bottom may be null (no piece); smoothing off draws the pieces nearest-neighbour.
  TileColumn(platform::TexturePtr top, platform::TexturePtr tile, platform::TexturePtr bottom, bool smoothing);

  // n = ceil((h - a - b) / t) tiles (none when n <= 0), a, b, t the integer piece heights.
  void build(int h);
  int builtHeight() const { return builtFor_; }
  int tileCount() const { return static_cast<int>(tiles_.size()); }
  int cachedTiles() const { return static_cast<int>(cache_.size()); }
  // Integer width of the column's widest piece.
  int columnWidth() const;
  // The drawn height: a + tiles x t + b.
  int drawnHeight() const;
  void dispose() override;

 private:
  platform::ImagePtr makePiece(const platform::TexturePtr& t);
  platform::TexturePtr tileTex_;
  platform::ImagePtr top_, bottom_;
  std::vector<platform::ImagePtr> tiles_, cache_;
  bool smoothing_;
  int builtFor_ = -1;
};

using TileColumnPtr = std::shared_ptr<TileColumn>;

}  // namespace modules::common
