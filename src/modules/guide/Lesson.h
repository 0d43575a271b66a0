#pragma once
// What the four live lessons share: they stand on the nav layer above the HUD, lock and unlock it,
// and on every ending take their pieces down and leave the layer.
#include "platform/display/DisplayObjectContainer.h"

namespace modules::guide {

class Lesson : public platform::Sprite {
 public:
  // Puts the lesson on the nav layer (the HUD's layer) when that layer exists.
  void toNavLayer();

 protected:
  static void lockHud();
  static void unlockHud();
  // Removes and disposes every piece, leaves the layer and unlocks the HUD.
  void takeDown();
};

}  // namespace modules::guide
