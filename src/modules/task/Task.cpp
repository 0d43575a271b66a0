#include "modules/task/Task.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "events/ModuleMsgEvent.h"

namespace modules::task {

platform::assets::AssetManager& Task::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Task::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Task>(); });
}

Task::Task() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}

// The task tour waits for the signal; it comes once the screen is off the stage.
void Task::destroy() {
  hide();
  core::MessageManager::dispatch(events::ModuleMsgEvent::MODULE_TASK_TIPS_DESTROY);
  ScreenHost::destroy();
}

}  // namespace modules::task
