/*
 * Holds one AssetManager, built on first use and shared by later calls.
 */
#include "modules/other/Other.h"

namespace modules::other {

platform::assets::AssetManager& Other::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::other
