/*
 * Runs the recipes page as a module: preResLoad() loads the textures, show() builds the view on
 * first use and puts it on the scene layer, hide() takes it off but keeps it, and destroy() drops
 * it and purges the textures.
 */
#include "modules/gestMerge/GestMerge.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::gestMerge {

platform::assets::AssetManager& GestMerge::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GestMerge::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GestMerge>(); });
}

GestMerge::GestMerge() : core::Module(NAME) {}

void GestMerge::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void GestMerge::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<GestMergeUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void GestMerge::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void GestMerge::destroy() {
  // Holds a strong reference to the end, so the module outlives the steps below even if one of
  // them releases its last other owner.
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::gestMerge
