/*
 * Holds the crafting page's asset manager, built on first use, and registers the factory that
 * creates its host.
 */
#include "modules/equipMake/EquipMake.h"

#include "core/ModuleManager.h"

namespace modules::equipMake {

platform::assets::AssetManager& EquipMake::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void EquipMake::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<EquipMake>(); });
}

}  // namespace modules::equipMake
