#pragma once
// What other screens use of the hero-visit screen: its asset store. While that screen's resources
// are loaded the store holds the hero card frame ("border" + (rank - 1) + "_1".."_3") and "goTeam";
// the rest of the time it is empty, and readers draw nothing from it.
#include "platform/assets/AssetManager.h"

namespace modules::heroVisit {

class HeroVisit {
 public:
  HeroVisit() = delete;
  static platform::assets::AssetManager& assetManager();
};

}  // namespace modules::heroVisit
