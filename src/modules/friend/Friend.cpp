#include "modules/friend/Friend.h"

#include "core/ModuleManager.h"
#include "modules/common/KitServices.h"

namespace modules::friend_ {

platform::assets::AssetManager& Friend::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Friend::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Friend>(); });
}

Friend::Friend() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}

// Before the load, so that rows built as soon as the view exists find the chat button.
void Friend::preResLoad(const platform::Value& args) {
  common::services::friendAssets = &assetManager();
  ScreenHost::preResLoad(args);
}

void Friend::destroy() {
  ScreenHost::destroy();
  if (common::services::friendAssets == &assetManager()) common::services::friendAssets = nullptr;
}

}  // namespace modules::friend_
