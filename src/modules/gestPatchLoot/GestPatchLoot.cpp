/*
 * Hosts the looting page: it registers a factory with the module manager, and passes the view one
 * field of the arguments it was opened with.
 */
#include "modules/gestPatchLoot/GestPatchLoot.h"

#include "core/ModuleManager.h"

namespace modules::gestPatchLoot {

platform::assets::AssetManager& GestPatchLoot::assetManager() {
  // Built on the first call, then shared by every instance of the page.
  static platform::assets::AssetManager am;
  return am;
}

void GestPatchLoot::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GestPatchLoot>(); });
}

GestPatchLoot::GestPatchLoot() : ScreenHost(NAME, assetManager(), core::ArgsUse::Keep) {}

// The view takes the manual's id alone.
std::shared_ptr<GestPatchLootUI> GestPatchLoot::makeView() {
  return std::make_shared<GestPatchLootUI>(args_.isObject() ? args_["gest_id"] : platform::Value());
}

}  // namespace modules::gestPatchLoot
