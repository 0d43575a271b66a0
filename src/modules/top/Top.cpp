#include "modules/top/Top.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "events/ModuleMsgEvent.h"

namespace modules::top {

platform::assets::AssetManager& Top::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Top::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Top>(); });
}

Top::Top() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}

void Top::preResLoad(const platform::Value& args) {
  opened_ = true;
  ScreenHost::preResLoad(args);
}

// The signal goes once per opening, after the screen left the stage and before it is torn down.
void Top::destroy() {
  if (opened_) {
    opened_ = false;
    hide();
    core::MessageManager::dispatch(events::ModuleMsgEvent::MODULE_TOP_TIPS_DESTROY);
  }
  ScreenHost::destroy();
}

}  // namespace modules::top
