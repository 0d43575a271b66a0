/*
 * Sets up the gem module as a ScreenHost with its own asset manager and a factory registered under
 * NAME.
 */
#include "modules/gem/Gem.h"

#include "core/ModuleManager.h"

namespace modules::gem {

platform::assets::AssetManager& Gem::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Gem::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Gem>(); });
}

Gem::Gem() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}

}  // namespace modules::gem
