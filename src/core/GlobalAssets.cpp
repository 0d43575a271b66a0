#include "core/CustomAssetManager.h"
#include "core/Global.h"

namespace core {

CustomAssetManager& Global::assetManager() {
  // Lives to the end of the run: icons and common textures are shared by every screen.
  static CustomAssetManager* shared = new CustomAssetManager(1, false);
  return *shared;
}

}  // namespace core
