/*
 * Keeps one picture store for the class, built on first use, registers the module's factory under
 * NAME, and sends the tips-destroy message before the module goes.
 */
#include "modules/hock/Hock.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "events/ModuleMsgEvent.h"

namespace modules::hock {

platform::assets::AssetManager& Hock::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Hock::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Hock>(); });
}

void Hock::beforeDestroy() { core::MessageManager::dispatch(events::ModuleMsgEvent::MODULE_HOCK_TIPS_DESTROY); }

}  // namespace modules::hock
