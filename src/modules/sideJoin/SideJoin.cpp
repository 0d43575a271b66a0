/*
 * Runs the camp choice page as a module, with the view created on show, detached by hide and
 * released by destroy. Destroying it also broadcasts a message that the choice has ended, whether
 * or not a camp was joined.
 */
#include "modules/sideJoin/SideJoin.h"

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "events/ModuleMsgEvent.h"

namespace modules::sideJoin {

platform::assets::AssetManager& SideJoin::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void SideJoin::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<SideJoin>(); });
}

SideJoin::SideJoin() : core::Module(NAME) {}

void SideJoin::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void SideJoin::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<SideJoinUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void SideJoin::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void SideJoin::destroy() {
  // Guards against the module being freed while the calls below still use it.
  auto self = weak_from_this().lock();
  hide();
  // Sent when the page is off the screen but its view still exists.
  core::MessageManager::dispatch(events::ModuleMsgEvent::MODULE_SIDE_TIPS_DESTROY);
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::sideJoin
