/*
 * Creates the bag's asset manager on first use and tells ModuleManager how to build the module.
 */
#include "modules/bag/Bag.h"

#include "core/ModuleManager.h"

namespace modules::bag {

platform::assets::AssetManager& Bag::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Bag::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Bag>(); });
}

}  // namespace modules::bag
