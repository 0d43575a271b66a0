/*
 * Wraps the page in a module: show builds the view on first use and attaches it to the scene
 * layer, hide only detaches it, so the lists already received survive until destroy drops the
 * view.
 */
#include "modules/studentLoot/StudentLoot.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::studentLoot {

void StudentLoot::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<StudentLoot>(); });
}

StudentLoot::StudentLoot() : core::Module(NAME) {}

// Its pictures are the shared ones and the disciple host's, already loaded.
void StudentLoot::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  resLoadCallback(1);
}

void StudentLoot::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<StudentLootUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void StudentLoot::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void StudentLoot::destroy() {
  // Holds a reference so that the module outlives this call, whatever the steps below release.
  auto self = weak_from_this().lock();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
}

}  // namespace modules::studentLoot
