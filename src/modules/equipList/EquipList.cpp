/*
 * Keeps the module's asset manager, a function static built on first use, and registers the
 * factory that creates EquipList.
 */
#include "modules/equipList/EquipList.h"

#include "core/ModuleManager.h"

namespace modules::equipList {

platform::assets::AssetManager& EquipList::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void EquipList::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<EquipList>(); });
}

}  // namespace modules::equipList
