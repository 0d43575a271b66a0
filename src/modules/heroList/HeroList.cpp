/*
 * Holds the one texture manager that every HeroList host shares.
 */
#include "modules/heroList/HeroList.h"

namespace modules::heroList {

platform::assets::AssetManager& HeroList::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::heroList
