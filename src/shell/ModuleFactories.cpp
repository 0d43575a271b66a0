#include "shell/ModuleFactories.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/loadingbar/LoadingBar.h"

namespace shell {

using core::Module;
using core::ModuleManager;
using core::ModuleName;

void ModuleFactories::registerAll(Edition edition) {
  ModuleManager::registerModuleFactory(ModuleName::LOADINGBAR, [] {
    return Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  // Further screens join here as they are built; the store edition adds its three modules.
  (void)edition;
}

}  // namespace shell
