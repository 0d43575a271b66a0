/*
 * Takes the bottom HUD's view through the module lifecycle. show() creates and builds it when
 * there is none and puts it on the navigation layer; hide() only takes it off, so its listeners
 * and timer keep running; destroy() ends it, and a later show() would build a fresh one.
 */
#include "modules/bottommenu/BottomMenu.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::bottommenu {

BottomMenu::BottomMenu() : core::Module(core::ModuleName::BOTTOMMENU) {}

void BottomMenu::preResLoad(const platform::Value&) {}

void BottomMenu::show() {
  if (isShow()) return;
  if (!_bottomUI) {
    _bottomUI = std::make_shared<BottomUI>();
    _bottomUI->build();
  }
  if (auto& nav = core::Layer3DManager::getInstance().NavLayer) nav->addChild(_bottomUI);
  core::Module::show();
  resize();
}

void BottomMenu::hide() {
  // Removed without disposing, so the next show() can add the same view again.
  if (_bottomUI) _bottomUI->removeFromParent();
  core::Module::hide();
}

void BottomMenu::destroy() {
  hide();
  if (_bottomUI) {
    _bottomUI->destroy();
    _bottomUI.reset();
  }
  core::Module::destroy();
}

// The view is laid out in the design space; it stands at the origin of the navigation layer.
void BottomMenu::resize() {
  if (_bottomUI) _bottomUI->setPosition(0, BottomUI::VIEW_Y);
}

BottomUIPtr BottomMenu::current() {
  auto m = std::dynamic_pointer_cast<BottomMenu>(core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU, false));
  // Null both when no such module is found and when its view has not been built.
  return m ? m->_bottomUI : nullptr;
}

void BottomMenu::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::BOTTOMMENU,
                                             [] { return core::Module::create<BottomMenu>(); });
}

}  // namespace modules::bottommenu
