/*
 * Registers the factory for the inheritance tab's host and keeps one asset manager, made on first
 * use, for all its instances.
 */
#include "modules/equipExtend/EquipExtend.h"

#include "core/ModuleManager.h"

namespace modules::equipExtend {

platform::assets::AssetManager& EquipExtend::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void EquipExtend::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<EquipExtend>(); });
}

}  // namespace modules::equipExtend
