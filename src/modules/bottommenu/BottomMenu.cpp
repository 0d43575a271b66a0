#include "modules/bottommenu/BottomMenu.h"

#include "core/Layer3DManager.h"
#include "core/ModuleName.h"

namespace modules::bottommenu {

BottomMenu::BottomMenu() : core::Module(core::ModuleName::BOTTOMMENU) {}

// Entered over the current screen: loads nothing and shows nothing until home asks.
void BottomMenu::preResLoad(const platform::Value& args) { _moduleArgs = args; }

void BottomMenu::show() {
  core::Module::show();
  if (!view_) {
    view_ = std::make_shared<platform::Sprite>();
    view_->setName("bottomUI");
  }
  if (auto layer = core::Layer3DManager::getInstance().UILayer) layer->addChild(view_);
}

void BottomMenu::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void BottomMenu::destroy() {
  hide();
  view_.reset();
  core::Module::destroy();
}

}  // namespace modules::bottommenu
