/*
 * Holds the washing page's asset manager, built on first use and shared by its hosts, and
 * registers the factory creating such a host.
 */
#include "modules/equipWash/EquipWash.h"

#include "core/ModuleManager.h"

namespace modules::equipWash {

platform::assets::AssetManager& EquipWash::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void EquipWash::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<EquipWash>(); });
}

EquipWash::EquipWash() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}

}  // namespace modules::equipWash
