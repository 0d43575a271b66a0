/*
 * Hosts the shop module and lends its asset manager to the shared kit through a global pointer,
 * set at preload and withdrawn on destroy.
 */
#include "modules/mall/Mall.h"

#include "core/ModuleManager.h"
#include "modules/common/KitServices.h"

namespace modules::mall {

platform::assets::AssetManager& Mall::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Mall::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Mall>(); });
}

Mall::Mall() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}

void Mall::preResLoad(const platform::Value& args) {
  // Set before the base class starts loading.
  common::services::mallAssets = &assetManager();
  ScreenHost::preResLoad(args);
}

void Mall::destroy() {
  ScreenHost::destroy();
  // Cleared only while it still points here, so another manager put there stays.
  if (common::services::mallAssets == &assetManager()) common::services::mallAssets = nullptr;
}

}  // namespace modules::mall
