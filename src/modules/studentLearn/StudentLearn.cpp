/*
 * Carries the identity record from the disciple host to the study page and manages that page's
 * life. preResLoad keeps the record, show builds the view from it once and adds it to the scene
 * layer, and destroy lets the view go before the textures are purged.
 */
#include "modules/studentLearn/StudentLearn.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::studentLearn {

platform::assets::AssetManager& StudentLearn::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void StudentLearn::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<StudentLearn>(); });
}

StudentLearn::StudentLearn() : core::Module(NAME) {}

// No loading bar: the page opens inside the disciple host.
void StudentLearn::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  // Read only when show builds the view; a view that already exists keeps the identity it was
  // built with.
  arg_ = args;
  loadMoudleRes(assetManager());
}

void StudentLearn::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<StudentLearnUI>(arg_);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void StudentLearn::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void StudentLearn::destroy() {
  // Holds the module until this call ends, whoever else lets go of it meanwhile.
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::studentLearn
