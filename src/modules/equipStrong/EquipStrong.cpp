/*
 * Holds the strengthening page's asset manager, built on first use and shared by its hosts, and
 * registers the factory that creates such a host.
 */
#include "modules/equipStrong/EquipStrong.h"

#include "core/ModuleManager.h"

namespace modules::equipStrong {

platform::assets::AssetManager& EquipStrong::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void EquipStrong::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<EquipStrong>(); });
}

EquipStrong::EquipStrong() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}

}  // namespace modules::equipStrong
