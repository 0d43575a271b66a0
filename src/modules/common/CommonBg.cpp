/*
 * Gives TiledFrame its two column makers and turns changes of width or height into a rebuild by
 * the base.
 */
#include "modules/common/CommonBg.h"

#include "modules/common/WidgetTextures.h"

namespace modules::common {

CommonBg::CommonBg(int w, int h)
    : TiledFrame(
          COLUMN_STEP, [] { return std::make_shared<TileColumn>(nullptr, sharedTexture("commonBg1"), nullptr, true); },
          [] { return std::make_shared<TileColumn>(nullptr, sharedTexture("commonBg2"), nullptr, true); }) {
  setTouchable(false);
  setFrameSize(w, h);
}

// The other dimension keeps its requested value; fractions are cut, so 640.9 becomes 640.
void CommonBg::setWidth(double w) { setFrameSize(static_cast<int>(w), requestedHeight()); }
void CommonBg::setHeight(double h) { setFrameSize(requestedWidth(), static_cast<int>(h)); }

platform::NineSliceTextures CommonBg::greenScale9Bg() { return {sharedTexture("greenGridBg"), {50, 50, 1, 1}}; }

}  // namespace modules::common
