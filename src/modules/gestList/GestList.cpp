/*
 * Registers the chooser's factory under its module name and holds the one texture manager that all
 * its instances share.
 */
#include "modules/gestList/GestList.h"

#include "core/ModuleManager.h"

namespace modules::gestList {

platform::assets::AssetManager& GestList::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GestList::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GestList>(); });
}

}  // namespace modules::gestList
