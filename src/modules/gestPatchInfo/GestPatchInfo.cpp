#include "modules/gestPatchInfo/GestPatchInfo.h"

#include "core/ModuleManager.h"

namespace modules::gestPatchInfo {

platform::assets::AssetManager& GestPatchInfo::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GestPatchInfo::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GestPatchInfo>(); });
}

GestPatchInfo::GestPatchInfo() : ScreenHost(NAME, assetManager(), core::ArgsUse::Keep) {}

// The base step shows the loading bar; the load clears the module's record, so the arguments
// are kept apart for the view.
void GestPatchInfo::preResLoad(const platform::Value& args) {
  args_ = args;
  core::Module::preResLoad(args);
  loadMoudleRes(assetManager());
}

// The view takes the recipe's record alone.
std::shared_ptr<GestPatchInfoUI> GestPatchInfo::makeView() {
  return std::make_shared<GestPatchInfoUI>(args_.isObject() ? args_["gestData"] : platform::Value());
}

}  // namespace modules::gestPatchInfo
