/*
 * Holds the one texture manager that every HeroInfo host shares.
 */
#include "modules/heroInfo/HeroInfo.h"

namespace modules::heroInfo {

platform::assets::AssetManager& HeroInfo::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::heroInfo
