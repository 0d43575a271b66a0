/*
 * Supplies the one asset manager the module shares, built on first use, and registers the factory
 * that creates the module by name.
 */
#include "modules/active/Active.h"

#include "core/ModuleManager.h"

namespace modules::active {

platform::assets::AssetManager& Active::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Active::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Active>(); });
}

}  // namespace modules::active
