/*
 * Hosts the role page on the scene layer and connects it with its child screens. The child's name
 * is kept on the page, so openChild writes it there and onChildClose reads it back when the close
 * message comes.
 */
#include "modules/role/Role.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/RouteWait.h"
#include "events/ModuleMsgEvent.h"
#include "modules/hero/ChildClose.h"

namespace modules::role {

Role::Role() : ScreenHost(NAME, core::Global::assetManager(), core::ArgsUse::Drop, false) {}

std::shared_ptr<RoleUI> Role::roleView() {
  auto host = std::dynamic_pointer_cast<Role>(core::ModuleManager::getModule(NAME, false));
  return host ? host->view() : nullptr;
}

// The step returns false while there is no page, and true once the child has been entered. The
// flag is shared, so copies of the step see the same value.
void Role::openChild(const std::string& name, platform::Value args) {
  core::RouteWait::switchAndWait(
      core::ModuleName::HERO, {RoleUI::SHOW_COMPLEATE, events::ModuleMsgEvent::MOD_SHOW},
      // The child may show inside enterModule and announce "mod_show" again: the step must not
      // run twice.
      [name, args, done = std::make_shared<bool>(false)] {
        if (*done) return true;
        auto page = roleView();
        if (!page) return false;
        *done = true;
        page->_enterModName = name;
        core::ModuleManager::enterModule(name, args);
        return true;
      });
}

void Role::onViewBuilt() {
  core::MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, core::MsgFunc(this, &Role::onChildClose));
}

// Just above the frame when the layer holds anything.
void Role::place() {
  // A view already on this layer keeps its place; otherwise it goes to index 1, or becomes the
  // first child of an empty layer.
  auto layer = core::Layer3DManager::getInstance().sceneLayer;
  if (!layer) return;
  if (layer->numChildren() > 0 && view_->parent() != layer.get())
    layer->addChildAt(view_, 1);
  else if (view_->parent() != layer.get())
    layer->addChild(view_);
}

void Role::onChildClose(const platform::Args&) {
  if (!view_) return;
  hero::closeChild(view_->_enterModName);
  view_->setTouchable(true);
}

// The listener goes first, so closing the child here cannot call onChildClose a second time
// through the message.
void Role::beforeDestroy() {
  core::MessageManager::removeListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, core::MsgFunc(this, &Role::onChildClose));
  onChildClose({});
}

}  // namespace modules::role
