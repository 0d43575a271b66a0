/*
 * Keeps one texture manager for all instances of the manual detail's host, and registers the
 * factory that creates it.
 */
#include "modules/gestInfo/GestInfo.h"

#include "core/ModuleManager.h"

namespace modules::gestInfo {

platform::assets::AssetManager& GestInfo::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GestInfo::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GestInfo>(); });
}

}  // namespace modules::gestInfo
