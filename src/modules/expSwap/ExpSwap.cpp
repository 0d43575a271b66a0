/*
 * Registers the exchange page with the module manager and holds its asset store, a single
 * AssetManager made on first use and shared by later instances.
 */
#include "modules/expSwap/ExpSwap.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::expSwap {

platform::assets::AssetManager& ExpSwap::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void ExpSwap::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::EXP_SWAP, [] { return core::Module::create<ExpSwap>(); });
}

ExpSwap::ExpSwap() : TemplePage(core::ModuleName::EXP_SWAP) {}

}  // namespace modules::expSwap
