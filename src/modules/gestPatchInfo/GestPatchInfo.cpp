#include "modules/gestPatchInfo/GestPatchInfo.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::gestPatchInfo {

platform::assets::AssetManager& GestPatchInfo::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GestPatchInfo::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GestPatchInfo>(); });
}

GestPatchInfo::GestPatchInfo() : core::Module(NAME) {}

// The base step shows the loading bar; the load clears the module's record, so the arguments
// are kept apart for the view.
void GestPatchInfo::preResLoad(const platform::Value& args) {
  args_ = args;
  core::Module::preResLoad(args);
  loadMoudleRes(assetManager());
}

void GestPatchInfo::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<GestPatchInfoUI>(args_.isObject() ? args_["gestData"] : platform::Value());
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void GestPatchInfo::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void GestPatchInfo::destroy() {
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  args_ = platform::Value();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::gestPatchInfo
