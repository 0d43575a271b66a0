/*
 * Keeps one function-static asset manager, shared by host and panel, and registers the factory
 * that creates the host under NAME.
 */
#include "modules/equipInfo/EquipInfo.h"

#include "core/ModuleManager.h"

namespace modules::equipInfo {

platform::assets::AssetManager& EquipInfo::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void EquipInfo::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<EquipInfo>(); });
}

}  // namespace modules::equipInfo
