/*
 * Registers the interaction page as a module that loads its own resources first. The arguments
 * kept by preResLoad() reach the view when show() first builds it; hide() keeps that view, while
 * destroy() drops it.
 */
#include "modules/studentTalk/StudentTalk.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"

namespace modules::studentTalk {

platform::assets::AssetManager& StudentTalk::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void StudentTalk::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<StudentTalk>(); });
}

StudentTalk::StudentTalk() : core::Module(NAME) {}

// No loading bar: the page opens inside the disciple host.
void StudentTalk::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  arg_ = args;
  loadMoudleRes(assetManager());
}

void StudentTalk::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<StudentTalkUI>(arg_);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void StudentTalk::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void StudentTalk::destroy() {
  // Keeps the module alive through the calls below, whoever lets go of it meanwhile.
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  // The store is static and outlives the module, so its contents are dropped explicitly.
  assetManager().purge();
}

}  // namespace modules::studentTalk
