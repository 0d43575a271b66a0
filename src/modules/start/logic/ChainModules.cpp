/*
 * Registers the factories of the drop, home, bottom menu and role registration modules with the
 * module manager. Each factory creates its module only when it is called, so registration builds
 * nothing, but it must come before the first request for one of them.
 */
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/drop/Drop.h"
#include "modules/home/Home.h"
#include "modules/roleReg/RoleReg.h"
#include "modules/start/logic/StartChain.h"

namespace modules::start::logic {

void registerChainModules() {
  using core::Module;
  using core::ModuleManager;
  using core::ModuleName;
  ModuleManager::registerModuleFactory(ModuleName::DROP, [] { return Module::create<drop::Drop>(); });
  ModuleManager::registerModuleFactory(ModuleName::HOME, [] { return Module::create<home::Home>(); });
  ModuleManager::registerModuleFactory(ModuleName::BOTTOMMENU, [] { return Module::create<bottommenu::BottomMenu>(); });
  ModuleManager::registerModuleFactory(ModuleName::ROLE_REG, [] { return Module::create<roleReg::RoleReg>(); });
}

}  // namespace modules::start::logic
