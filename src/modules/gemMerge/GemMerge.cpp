/*
 * Keeps one texture manager for all instances of the merge page's host, and registers the factory
 * that creates the host.
 */
#include "modules/gemMerge/GemMerge.h"

#include "core/ModuleManager.h"

namespace modules::gemMerge {

platform::assets::AssetManager& GemMerge::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GemMerge::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GemMerge>(); });
}

}  // namespace modules::gemMerge
