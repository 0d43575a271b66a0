#pragma once
// The recharge module ("recharge.Recharge"): its own asset manager with the group "Recharge",
// loaded without the loading bar and purged at destroy; the screen is built on the first show.
#include <memory>
#include <string>

#include "core/Module.h"
#include "modules/recharge/RechargeUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::recharge {

class Recharge : public core::Module {
 public:
  static constexpr const char* NAME = "recharge.Recharge";
  static platform::assets::AssetManager& assetManager();

  Recharge() : Recharge(NAME) {}
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  const RechargeUIPtr& view() const { return view_; }
  std::shared_ptr<core::IView> screen() const override { return view_; }

 protected:
  explicit Recharge(std::string name) : core::Module(std::move(name)) {}
  virtual RechargeUIPtr initUI();
  // Loads the resource group named after that module (at once when there is none).
  void loadGroupOf(const std::string& moduleName);

 private:
  void onGroupProgress(double ratio) { resLoadCallback(ratio); }
  RechargeUIPtr view_;
};

}  // namespace modules::recharge
