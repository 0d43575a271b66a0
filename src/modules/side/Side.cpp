/*
 * Hosts the sect screen as a module: the first show builds the view and puts it on the scene
 * layer, hide takes it off and destroy tears it down. The lobby's two hooks look the host up at
 * call time, so they do nothing while it has no view.
 */
#include "modules/side/Side.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "modules/home/FeatureHooks.h"

namespace modules::side {

platform::assets::AssetManager& Side::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Side::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<Side>(); });
  home::FeatureHooks::sideGotoLearn = [] {
    if (auto v = currentView()) v->gotoLearn();
  };
  home::FeatureHooks::sideGotoStudent = [] {
    if (auto v = currentView()) v->gotoStudent();
  };
}

std::shared_ptr<SideUI> Side::currentView() {
  auto m = std::dynamic_pointer_cast<Side>(core::ModuleManager::getModule(NAME, false));
  return m ? m->_sideUI : nullptr;
}

Side::Side() : core::Module(NAME) {}

// No loading bar: the base opening is not run.
void Side::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void Side::show() {
  if (_showState) return;
  if (!_sideUI) _sideUI = std::make_shared<SideUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(_sideUI);
  core::Module::show();
}

void Side::hide() {
  core::Module::hide();
  if (_sideUI) _sideUI->removeFromParent();
}

void Side::destroy() {
  // Keeps this module alive to the end of the function, even if a call below drops the last other
  // reference.
  auto self = weak_from_this().lock();
  hide();
  if (_sideUI) _sideUI->destroy();
  _sideUI.reset();
  core::Module::destroy();
  // The textures go last, after the view whose pictures use them.
  assetManager().purge();
}

}  // namespace modules::side
