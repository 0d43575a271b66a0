/*
 * Registers the factories of GameSet and Talk with ModuleManager; each lambda creates its module
 * only when run, so registerLobbyModules must come before either is opened.
 */
#include "modules/home/LobbyModules.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/gameSet/GameSet.h"
#include "modules/talk/Talk.h"

namespace modules::home {

void registerLobbyModules() {
  using core::Module;
  using core::ModuleManager;
  ModuleManager::registerModuleFactory(gameSet::GameSet::NAME, [] { return Module::create<gameSet::GameSet>(); });
  ModuleManager::registerModuleFactory(core::ModuleName::TALK, [] { return Module::create<talk::Talk>(); });
}

}  // namespace modules::home
