/*
 * Registers the breakthrough page under its module name and gives its instances one common texture
 * store; the rest is inherited from TemplePage.
 */
#include "modules/heroBreakShow/HeroBreakShow.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::heroBreakShow {

platform::assets::AssetManager& HeroBreakShow::assetManager() {
  // Built on the first call and then kept.
  static platform::assets::AssetManager am;
  return am;
}

void HeroBreakShow::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::HERO_BREAK_SHOW,
                                             [] { return core::Module::create<HeroBreakShow>(); });
}

HeroBreakShow::HeroBreakShow() : TemplePage(core::ModuleName::HERO_BREAK_SHOW) {}

}  // namespace modules::heroBreakShow
