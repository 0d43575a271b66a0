/*
 * Hosts the hero frame and enters the pages it asks for. HeroUI writes _nextModName and dispatches
 * CHANGE_PAGE; onChangePage then makes that name the open page and enters it.
 */
#include "modules/hero/Hero.h"

#include "core/ModuleManager.h"

namespace modules::hero {

platform::assets::AssetManager& Hero::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Hero::preResLoad(const platform::Value& args) {
  core::Module::preResLoad(args);
  args_ = args;
  loadMoudleRes(assets_);
}

void Hero::onViewBuilt() { view_->addEventListener(HeroUI::CHANGE_PAGE, platform::EventListener(this, &Hero::onChangePage)); }

void Hero::place() {
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChildAt(view_, 0);
}

void Hero::onChangePage(platform::Event&) {
  view_->_enterModName = view_->_nextModName;
  core::ModuleManager::enterModule(view_->_enterModName);
}

void Hero::beforeDestroy() {
  if (!view_) return;
  view_->removeEventListener(HeroUI::CHANGE_PAGE, platform::EventListener(this, &Hero::onChangePage));
  // Copied and emptied before the page is destroyed, so code run by that destroy already finds no
  // open page named here.
  const std::string open = view_->_enterModName;
  view_->_enterModName.clear();
  if (!open.empty())
    if (auto m = core::ModuleManager::getModule(open, false)) m->destroy();
}

}  // namespace modules::hero
