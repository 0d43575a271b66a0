#include "modules/gem/Gem.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::gem {

platform::assets::AssetManager& Gem::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Gem::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Gem>(); });
}

Gem::Gem() : core::Module(NAME) {}

// The load clears the module's own record, so the arguments are kept apart.
void Gem::preResLoad(const platform::Value& args) {
  args_ = args;
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void Gem::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<GemUI>(args_);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void Gem::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void Gem::destroy() {
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  args_ = platform::Value();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::gem
