#pragma once
// The topmost layer of a screen that opens its own dialogs. lock() lays a black 640 x 960 veil
// at alpha 0.7 on it and covers the bottom HUD; unlock() clears the layer (a dialog put on it
// goes too) and uncovers the HUD. Disposed while locked (its screen destroyed), it unlocks.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::common {

class LockLayer : public platform::Sprite {
 public:
  static constexpr double VEIL_ALPHA = 0.7;

  LockLayer();
  void lock();
  void unlock();
  bool locked() const { return locked_; }
  // Back on top of its parent's children.
  void raise();
  void dispose() override;

 private:
  bool locked_ = false;
};

using LockLayerPtr = std::shared_ptr<LockLayer>;

// Covers or uncovers the bottom HUD against touches, when it is there.
void coverHud(bool on);

}  // namespace modules::common
