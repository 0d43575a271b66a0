#include "modules/gestPatchLoot/GestPatchLoot.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::gestPatchLoot {

platform::assets::AssetManager& GestPatchLoot::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GestPatchLoot::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GestPatchLoot>(); });
}

GestPatchLoot::GestPatchLoot() : core::Module(NAME) {}

// The load clears the module's record, so the arguments are kept apart for the view.
void GestPatchLoot::preResLoad(const platform::Value& args) {
  args_ = args;
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void GestPatchLoot::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<GestPatchLootUI>(args_.isObject() ? args_["gest_id"] : platform::Value());
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void GestPatchLoot::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void GestPatchLoot::destroy() {
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  args_ = platform::Value();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::gestPatchLoot
