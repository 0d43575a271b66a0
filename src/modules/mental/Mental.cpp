/*
 * Builds the class-wide asset manager on first use and keeps it.
 */
#include "modules/mental/Mental.h"

namespace modules::mental {

platform::assets::AssetManager& Mental::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::mental
