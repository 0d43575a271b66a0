/*
 * Holds the one texture manager shared class-wide, built at first use.
 */
#include "modules/roleInfo/RoleInfo.h"

namespace modules::roleInfo {

platform::assets::AssetManager& RoleInfo::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::roleInfo
