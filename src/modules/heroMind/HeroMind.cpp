#include "modules/heroMind/HeroMind.h"

namespace modules::heroMind {

platform::assets::AssetManager& HeroMind::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::heroMind
