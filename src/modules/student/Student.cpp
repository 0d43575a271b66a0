/*
 * Runs the life of the disciple host around one static asset manager. preResLoad publishes that
 * manager through studentAssets and loads into it, show builds the view once and hangs it in the
 * scene layer, and hide only detaches it. The view is built again only after destroy has dropped
 * it.
 */
#include "modules/student/Student.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "modules/common/StudentServices.h"

namespace modules::student {

platform::assets::AssetManager& Student::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Student::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Student>(); });
}

Student::Student() : core::Module(NAME) {}

void Student::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  common::services::studentAssets = &assetManager();
  loadMoudleRes(assetManager());
}

void Student::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<StudentUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void Student::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void Student::destroy() {
  // Keeps the module alive to the end of this call, even if the steps below release the last other
  // reference.
  auto self = weak_from_this().lock();
  hide();
  // The open page draws from the manager: it goes first.
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  common::services::studentAssets = nullptr;
  assetManager().purge();
}

}  // namespace modules::student
