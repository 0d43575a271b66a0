#include "modules/equipWash/EquipWash.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::equipWash {

platform::assets::AssetManager& EquipWash::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void EquipWash::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<EquipWash>(); });
}

EquipWash::EquipWash() : core::Module(NAME) {}

// No loading bar. The load clears the module's own record, so the arguments are kept apart.
void EquipWash::preResLoad(const platform::Value& args) {
  args_ = args;
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void EquipWash::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<EquipWashUI>(args_);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void EquipWash::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void EquipWash::destroy() {
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  args_ = platform::Value();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::equipWash
