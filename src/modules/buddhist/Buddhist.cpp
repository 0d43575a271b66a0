/*
 * Drives the page's life as a module: preResLoad() stores the arguments and starts the resource
 * load, show() puts the view on the scene layer, and destroy() tears it down and purges the
 * assets.
 */
#include "modules/buddhist/Buddhist.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::buddhist {

platform::assets::AssetManager& Buddhist::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Buddhist::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Buddhist>(); });
}

Buddhist::Buddhist() : core::Module(NAME) {}

void Buddhist::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void Buddhist::show() {
  if (_showState) return;
  // hide() only unparents the view, so a later show() reuses it.
  if (!view_) view_ = std::make_shared<BuddhistUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void Buddhist::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void Buddhist::destroy() {
  // Keeps this object alive until the end, should a step below drop the last other reference.
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::buddhist
