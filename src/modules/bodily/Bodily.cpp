/*
 * Supplies the single texture manager the module shares, made on first use.
 */
#include "modules/bodily/Bodily.h"

namespace modules::bodily {

platform::assets::AssetManager& Bodily::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::bodily
