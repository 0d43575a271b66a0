/*
 * Runs the camp information page as a module: show creates the view when there is none and adds it
 * to the scene layer, hide detaches it but keeps it, and destroy releases it.
 */
#include "modules/sideInfo/SideInfo.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::sideInfo {

platform::assets::AssetManager& SideInfo::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void SideInfo::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<SideInfo>(); });
}

SideInfo::SideInfo() : core::Module(NAME) {}

void SideInfo::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void SideInfo::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<SideInfoUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void SideInfo::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void SideInfo::destroy() {
  // Holds the module until this function returns, whatever the calls below release.
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  // Purged after the view, which draws with these textures.
  assetManager().purge();
}

}  // namespace modules::sideInfo
