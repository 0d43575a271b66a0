/*
 * Wraps the rebellion page in a module: show builds the view on first use and attaches it, hide
 * detaches it, destroy drops it.
 */
#include "modules/studentRebel/StudentRebel.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::studentRebel {

void StudentRebel::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<StudentRebel>(); });
}

StudentRebel::StudentRebel() : core::Module(NAME) {}

// Its pictures are the shared ones and the disciple host's, already loaded.
void StudentRebel::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  resLoadCallback(1);
}

void StudentRebel::show() {
  if (_showState) return;
  // The arguments are read only when the view is built; a new identity reaches the page only after
  // destroy has dropped the old view.
  if (!view_) view_ = std::make_shared<StudentRebelUI>(_moduleArgs);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void StudentRebel::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void StudentRebel::destroy() {
  // Keeps the module alive until the end of this call.
  auto self = weak_from_this().lock();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
}

}  // namespace modules::studentRebel
