/*
 * Runs the equipment screen's life on the shared asset manager: preResLoad keeps the arguments and
 * starts the load, show() builds the view from them and puts it on the scene layer, hide() only
 * detaches it, and destroy() drops it.
 */
#include "modules/equip/Equip.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "modules/common/KitServices.h"

namespace modules::equip {

platform::assets::AssetManager& Equip::assetManager() { return core::Global::assetManager(); }

void Equip::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Equip>(); });
}

Equip::Equip() : core::Module(NAME) {}

// No loading bar. The load clears the module's own record, so the arguments are kept apart.
void Equip::preResLoad(const platform::Value& args) {
  args_ = args;
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void Equip::resLoadCallback(double ratio) {
  // The group is offered to the common widgets only once it is fully loaded.
  if (ratio >= 1) common::services::equipAssets = &assetManager();
  core::Module::resLoadCallback(ratio);
}

void Equip::show() {
  if (_showState) return;
  // The view survives hide(), so new arguments take effect only after destroy() has dropped it.
  if (!_equipUI) _equipUI = std::make_shared<EquipUI>(args_);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(_equipUI);
  core::Module::show();
}

void Equip::hide() {
  core::Module::hide();
  if (_equipUI) _equipUI->removeFromParent();
}

// The shared manager is never purged here.
void Equip::destroy() {
  // Holds the module alive to the end of this method, even if the steps below release the last
  // outside reference.
  auto self = weak_from_this().lock();
  hide();
  if (_equipUI) _equipUI->destroy();
  _equipUI.reset();
  args_ = platform::Value();
  core::Module::destroy();
}

}  // namespace modules::equip
