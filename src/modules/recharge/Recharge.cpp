#include "modules/recharge/Recharge.h"

#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::recharge {

platform::assets::AssetManager& Recharge::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Recharge::loadGroupOf(const std::string& moduleName) {
  const auto it = core::Global::MODULE_RES_LIST.find(core::ModuleManager::getModuleResName(moduleName));
  if (it == core::Global::MODULE_RES_LIST.end()) {
    resLoadCallback(1);
    return;
  }
  auto& am = assetManager();
  for (const auto& entry : it->second) am.enqueue(entry.path);
  am.loadQueue([cb = platform::Callback<double>(this, &Recharge::onGroupProgress)](double r) { cb(r); });
}

// No loading bar: the base opening is not run. The store module uses the same pictures.
void Recharge::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadGroupOf(NAME);
}

RechargeUIPtr Recharge::initUI() { return std::make_shared<RechargeUI>(); }

void Recharge::show() {
  if (_showState) return;
  if (!view_) {
    view_ = initUI();
    view_->build();
  }
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void Recharge::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void Recharge::destroy() {
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::recharge
