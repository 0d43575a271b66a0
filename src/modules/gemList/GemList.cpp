/*
 * Provides the gem chooser module's one asset manager, created on first use, and registers its
 * factory under NAME.
 */
#include "modules/gemList/GemList.h"

#include "core/ModuleManager.h"

namespace modules::gemList {

platform::assets::AssetManager& GemList::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GemList::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GemList>(); });
}

}  // namespace modules::gemList
