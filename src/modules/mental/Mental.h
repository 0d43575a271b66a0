#pragma once
// The textures of the mental screen's own resource group, shared by its widgets. The store is empty
// until the screen loads the group, and readers then draw nothing from it.
#include "platform/assets/AssetManager.h"

namespace modules::mental {

class Mental {
 public:
  Mental() = delete;
  static platform::assets::AssetManager& assetManager();
};

}  // namespace modules::mental
