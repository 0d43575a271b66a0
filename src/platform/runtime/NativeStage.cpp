/*
 * Holds the screen size and the active flag and turns real changes of either into events. The new
 * value is stored before the dispatch, so a listener that asks the stage already sees it.
 */
#include "platform/runtime/NativeStage.h"

#include "platform/settings/Settings.h"

namespace platform {

NativeStage& NativeStage::instance() {
  static NativeStage s;
  return s;
}

NativeStage::NativeStage()
    : width_(static_cast<int>(Settings::instance().getInt("display.width", 640))),
      height_(static_cast<int>(Settings::instance().getInt("display.height", 960))) {}

void NativeStage::setFullScreenSize(int w, int h) {
  if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
  width_ = w;
  height_ = h;
  resize_.dispatch();
}

void NativeStage::setActive(bool on) {
  if (on == active_) return;
  active_ = on;
  if (on)
    activate_.dispatch();
  else
    deactivate_.dispatch();
}

}  // namespace platform
