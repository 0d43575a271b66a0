#pragma once
// The root display object of the GPU stage: the first time it is placed on the stage it builds
// the display layers of Layer3DManager inside itself.
#include "platform/display/DisplayObjectContainer.h"

namespace core {

class Main3D : public platform::Sprite {
 public:
  Main3D();

 private:
  void onAddedToStage(platform::Event& e);
};

}  // namespace core
