#pragma once
// The page background under the title plate of a full-page screen: columns of "commonBg1" at the
// sides and "commonBg2" in the middle, 64 points apart. Takes no touches. Its width and height
// read back as requested, not as drawn.
#include "modules/common/TiledFrame.h"
#include "platform/display/NineSliceImage.h"

namespace modules::common {

class CommonBg : public TiledFrame {
 public:
  static constexpr int COLUMN_STEP = 64;
  CommonBg(int w, int h);

  // Rebuild for the new size (they do not scale).
  void setWidth(double w) override;
  void setHeight(double h) override;
  int bgWidth() const { return requestedWidth(); }
  int bgHeight() const { return requestedHeight(); }

  // A new nine-slice set of "greenGridBg" with the centre rectangle (50, 50, 1, 1).
  static platform::NineSliceTextures greenScale9Bg();
};

}  // namespace modules::common
