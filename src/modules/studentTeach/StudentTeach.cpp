/*
 * Registers the teaching page as a module with its own resource store, loaded before the page
 * opens. show() builds the view once, hide() only takes it off the layer, and destroy() ends view
 * and resources.
 */
#include "modules/studentTeach/StudentTeach.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::studentTeach {

platform::assets::AssetManager& StudentTeach::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void StudentTeach::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<StudentTeach>(); });
}

StudentTeach::StudentTeach() : core::Module(NAME) {}

// No loading bar: the page opens inside the disciple host.
void StudentTeach::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  arg_ = args;
  loadMoudleRes(assetManager());
}

void StudentTeach::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<StudentTeachUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void StudentTeach::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void StudentTeach::destroy() {
  // Without this reference the module could be freed during the base class's destroy(), with the
  // purge still to come.
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  // Comes after the view has been destroyed; the static store itself remains for the next opening.
  assetManager().purge();
}

}  // namespace modules::studentTeach
