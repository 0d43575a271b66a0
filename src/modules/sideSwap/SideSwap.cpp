/*
 * Runs the page's life: resources load into the class's own store, show() builds the view once and
 * puts it on the scene layer, hide() takes it off, and destroy() drops view and textures.
 */
#include "modules/sideSwap/SideSwap.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::sideSwap {

platform::assets::AssetManager& SideSwap::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void SideSwap::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<SideSwap>(); });
}

SideSwap::SideSwap() : core::Module(NAME) {}

void SideSwap::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void SideSwap::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<SideSwapUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void SideSwap::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void SideSwap::destroy() {
  // Keeps the module alive to the end of this call, should a step below drop the last other
  // reference.
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::sideSwap
