/*
 * Holds the lottery's single asset manager, built on first use, and registers the factory that
 * creates its module.
 */
#include "modules/lottery/Lottery.h"

#include "core/ModuleManager.h"

namespace modules::lottery {

platform::assets::AssetManager& Lottery::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Lottery::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Lottery>(); });
}

}  // namespace modules::lottery
