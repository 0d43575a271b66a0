/*
 * Module shell around the practice page. It loads the page's resources with preResLoad, builds the
 * page on the first show and keeps that same page across hides until destroy lets it go.
 */
#include "modules/sideLearn/SideLearn.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::sideLearn {

platform::assets::AssetManager& SideLearn::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void SideLearn::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<SideLearn>(); });
}

SideLearn::SideLearn() : core::Module(NAME) {}

void SideLearn::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void SideLearn::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<SideLearnUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void SideLearn::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void SideLearn::destroy() {
  // Keeps the module alive until this method returns, should a step below drop the last other
  // reference.
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  // Purged last, once the page that draws from this store is gone.
  assetManager().purge();
}

}  // namespace modules::sideLearn
