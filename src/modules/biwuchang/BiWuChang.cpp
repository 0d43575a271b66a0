/*
 * Carries the arena screen through the module life cycle: preResLoad() keeps the arguments and
 * starts the resource load, the first show() builds and fills the screen, hide() only takes it off
 * its layer, and destroy() ends both the screen and the texture store.
 */
#include "modules/biwuchang/BiWuChang.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/biwuchang/view/BiwuchangUI.h"

namespace modules::biwuchang {

platform::assets::AssetManager& BiWuChang::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void BiWuChang::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::BIWUCHANG,
                                             [] { return core::Module::create<BiWuChang>(); });
}

BiWuChang::BiWuChang() : core::Module(core::ModuleName::BIWUCHANG) {}

std::shared_ptr<core::IView> BiWuChang::screen() const { return _ui; }

void BiWuChang::preResLoad(const platform::Value& args) {
  // The base completion clears the argument record before the screen reads it.
  args_ = args;
  core::Module::preResLoad(args);
  loadMoudleRes(assetManager());
}

void BiWuChang::show() {
  if (_showState) return;
  const bool fresh = !_ui;
  if (fresh) _ui = std::make_shared<BiwuchangUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(_ui);
  // Runs once for each screen built; a later show() brings the kept screen back without applying
  // new arguments.
  if (fresh) _ui->init(args_);
  core::Module::show();
}

void BiWuChang::hide() {
  core::Module::hide();
  if (_ui) _ui->removeFromParent();
}

void BiWuChang::goback() {
  if (!_ui) return;
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(_ui);
  // Set by hand because the base show() is not called here; show() relies on this flag for its
  // early return.
  _showState = true;
}

void BiWuChang::destroy() {
  // Holds the module to the end of this method, should a step below drop the last other reference.
  auto keep = weak_from_this().lock();
  hide();
  auto view = std::move(_ui);
  _ui.reset();
  if (view) view->destroy();
  core::Module::destroy();
  // Comes last, since the screen uses textures of this store until it is destroyed.
  assetManager().purge();
}

}  // namespace modules::biwuchang
