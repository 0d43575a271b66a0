#pragma once
// Role creation "roleReg.RoleReg": opened by the login chain with {passport} for an account without a
// role. Loads the group "RoleReg" into its own asset manager without showing the loading bar.
#include <memory>

#include "core/Module.h"
#include "modules/roleReg/RoleRegUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::roleReg {

class RoleReg : public core::Module {
 public:
  RoleReg();
  static platform::assets::AssetManager& assetManager();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  void resize() override {}
  const std::shared_ptr<RoleRegUI>& ui() const { return _ui; }
  std::shared_ptr<core::IView> screen() const override { return _ui; }

 private:
  platform::Value _args;
  std::shared_ptr<RoleRegUI> _ui;
};

}  // namespace modules::roleReg
