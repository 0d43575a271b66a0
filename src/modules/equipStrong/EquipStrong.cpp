#include "modules/equipStrong/EquipStrong.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::equipStrong {

platform::assets::AssetManager& EquipStrong::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void EquipStrong::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<EquipStrong>(); });
}

EquipStrong::EquipStrong() : core::Module(NAME) {}

// No loading bar. The load clears the module's own record, so the arguments are kept apart.
void EquipStrong::preResLoad(const platform::Value& args) {
  args_ = args;
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void EquipStrong::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<EquipStrongUI>(args_);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void EquipStrong::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void EquipStrong::destroy() {
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  args_ = platform::Value();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::equipStrong
