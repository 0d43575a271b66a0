/*
 * Keeps one view from the first show until destroy: hide only takes it off the scene layer, so the
 * next show brings the same screen back.
 */
#include "modules/vip/Vip.h"

#include "core/Layer3DManager.h"

namespace modules::vip {

platform::assets::AssetManager& Vip::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

Vip::Vip() : core::Module(NAME) {}

// No loading bar: the base opening is not run.
void Vip::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void Vip::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<VipUI>(_moduleArgs);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void Vip::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void Vip::destroy() {
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  // The textures go last, after the view that draws with them has been destroyed and let go.
  assetManager().purge();
}

}  // namespace modules::vip
