/*
 * Runs the settings module: loads its resources, shows one view on the scene layer, and keeps that
 * view through hide() until destroy() drops it.
 */
#include "modules/gameSet/GameSet.h"

#include "core/Layer3DManager.h"

namespace modules::gameSet {

platform::assets::AssetManager& GameSet::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

GameSet::GameSet() : core::Module(NAME) {}

// No loading bar: the base opening is not run.
void GameSet::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void GameSet::show() {
  // A repeated show() while the module is shown does nothing.
  if (_showState) return;
  if (!view_) view_ = std::make_shared<GameSetUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void GameSet::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void GameSet::destroy() {
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  // Purged last, after the view is gone.
  assetManager().purge();
}

}  // namespace modules::gameSet
