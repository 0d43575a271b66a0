/*
 * Registers the status page as a module and ties the view to it: show() builds the view once and
 * puts it on the scene layer, hide() takes it off but keeps it, and destroy() dispatches its
 * message before the view goes.
 */
#include "modules/studentStatus/StudentStatus.h"

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "events/ModuleMsgEvent.h"

namespace modules::studentStatus {

void StudentStatus::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<StudentStatus>(); });
}

StudentStatus::StudentStatus() : core::Module(NAME) {}

// Its pictures are the disciple host's, already loaded: nothing to wait for.
void StudentStatus::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  resLoadCallback(1);
}

void StudentStatus::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<StudentStatusUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void StudentStatus::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void StudentStatus::destroy() {
  // Holds a reference for the whole call, so that a listener or the base class letting go of the
  // module cannot free it midway.
  auto self = weak_from_this().lock();
  core::MessageManager::dispatch(events::ModuleMsgEvent::MODULE_SIDE_XIA_DESTROY);
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
}

}  // namespace modules::studentStatus
