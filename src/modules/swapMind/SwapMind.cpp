#include "modules/swapMind/SwapMind.h"

namespace modules::swapMind {

platform::assets::AssetManager& SwapMind::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::swapMind
