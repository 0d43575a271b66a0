#include "modules/card/Card.h"

#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::card {

platform::assets::AssetManager& Card::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Card::loadGroupOf(const std::string& moduleName) {
  const auto it = core::Global::MODULE_RES_LIST.find(core::ModuleManager::getModuleResName(moduleName));
  if (it == core::Global::MODULE_RES_LIST.end()) {
    resLoadCallback(1);
    return;
  }
  auto& am = assetManager();
  for (const auto& entry : it->second) am.enqueue(entry.path);
  am.loadQueue([cb = platform::Callback<double>(this, &Card::onGroupProgress)](double r) { cb(r); });
}

// No loading bar; the store module uses the same pictures.
void Card::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadGroupOf(NAME);
}

CardUIPtr Card::initUI(const platform::Value& args) { return std::make_shared<CardUI>(args); }

void Card::show() {
  if (_showState) return;
  if (!view_) {
    view_ = initUI(_moduleArgs);
    view_->build();
  }
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void Card::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void Card::destroy() {
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::card
