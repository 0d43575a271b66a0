/*
 * Wraps the graduation page in a module that loads its own pictures through one asset manager,
 * builds the view on first show and keeps it across hide.
 */
#include "modules/studentOut/StudentOut.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::studentOut {

// A function-local static: it is created on first use and shared by every instance of the module,
// so purging it affects them all.
platform::assets::AssetManager& StudentOut::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void StudentOut::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<StudentOut>(); });
}

StudentOut::StudentOut() : core::Module(NAME) {}

// No loading bar: the page opens inside the disciple host.
void StudentOut::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  arg_ = args;
  loadMoudleRes(assetManager());
}

void StudentOut::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<StudentOutUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void StudentOut::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void StudentOut::destroy() {
  auto self = weak_from_this().lock();
  // Detaches the view before it is destroyed. The purge comes last, once the module has let go of
  // the view that draws those pictures.
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::studentOut
