/*
 * Holds the window's asset manager, created on first use and shared by all instances.
 */
#include "modules/actionSkill/ActionSkill.h"

namespace modules::actionSkill {

platform::assets::AssetManager& ActionSkill::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::actionSkill
