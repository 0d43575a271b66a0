#pragma once
// The textures of the team screen's own resource group, shared by its widgets. The store is empty
// until the screen loads the group, and readers then draw nothing from it.
#include "platform/assets/AssetManager.h"

namespace modules::team {

class Team {
 public:
  Team() = delete;
  static platform::assets::AssetManager& assetManager();
};

}  // namespace modules::team
