/*
 * Wraps its page in a module that loads nothing itself: show builds the view on first use and
 * attaches it to the scene layer, hide detaches it but keeps its state, and destroy drops it.
 */
#include "modules/studentSave/StudentSave.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::studentSave {

void StudentSave::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<StudentSave>(); });
}

StudentSave::StudentSave() : core::Module(NAME) {}

// Its pictures are the shared ones and the disciple host's, already loaded.
void StudentSave::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  resLoadCallback(1);
}

void StudentSave::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<StudentSaveUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void StudentSave::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void StudentSave::destroy() {
  // The local reference keeps the module valid until the base destroy has returned.
  auto self = weak_from_this().lock();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
}

}  // namespace modules::studentSave
