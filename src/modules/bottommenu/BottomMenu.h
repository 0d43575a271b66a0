#pragma once
// The bottom HUD module "bottommenu.BottomMenu". Entering it only creates it; the home screen
// shows it. Its view `_bottomUI` is built on the first show and lives until destroy.
#include <memory>

#include "core/Module.h"
#include "modules/bottommenu/BottomUI.h"

namespace modules::bottommenu {

class BottomMenu : public core::Module {
 public:
  BottomMenu();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  void resize() override;
  const BottomUIPtr& view() const { return _bottomUI; }
  std::shared_ptr<core::IView> screen() const override { return _bottomUI; }
  // The registered HUD's view, or null.
  static BottomUIPtr current();
  // Puts the module's factory in the module manager.
  static void registerFactory();

  BottomUIPtr _bottomUI;
};

}  // namespace modules::bottommenu
