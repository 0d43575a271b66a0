/*
 * Gives the weapon module one asset manager, built on first use and shared by its instances, and
 * registers its factory.
 */
#include "modules/weapon/Weapon.h"

#include "core/ModuleManager.h"

namespace modules::weapon {

platform::assets::AssetManager& Weapon::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Weapon::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Weapon>(); });
}

}  // namespace modules::weapon
