/*
 * Registers the module under its name and supplies one texture store for the class, created on
 * first use; the rest comes from the TemplePage base.
 */
#include "modules/soulSwap/SoulSwap.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::soulSwap {

platform::assets::AssetManager& SoulSwap::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void SoulSwap::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::SOUL_SWAP, [] { return core::Module::create<SoulSwap>(); });
}

SoulSwap::SoulSwap() : TemplePage(core::ModuleName::SOUL_SWAP) {}

}  // namespace modules::soulSwap
