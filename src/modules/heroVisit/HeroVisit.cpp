#include "modules/heroVisit/HeroVisit.h"

namespace modules::heroVisit {

platform::assets::AssetManager& HeroVisit::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::heroVisit
