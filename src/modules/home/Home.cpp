#include "modules/home/Home.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::home {

Home::Home() : core::Module(core::ModuleName::HOME) {}

void Home::preResLoad(const platform::Value& args) {
  core::Module::preResLoad(args);
  resLoadCallback(1);
}

void Home::show() {
  core::Module::show();
  if (!view_) {
    view_ = std::make_shared<platform::Sprite>();
    view_->setName("homeUI");
  }
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  if (!createBottomMenu) {
    createBottomMenu = true;
    if (auto hud = core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU)) hud->show();
  }
}

void Home::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void Home::destroy() {
  hide();
  view_.reset();
  core::Module::destroy();
}

}  // namespace modules::home
