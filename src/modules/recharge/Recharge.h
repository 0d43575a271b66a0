#pragma once
// The recharge module ("recharge.Recharge"): its own asset manager with the group "Recharge",
// loaded without the loading bar and purged at destroy; the screen is built on the first show.
#include <memory>
#include <string>

#include "modules/recharge/PaymentModule.h"
#include "modules/recharge/RechargeUI.h"

namespace modules::recharge {

class Recharge : public PaymentModule<RechargeUI> {
 public:
  static constexpr const char* NAME = "recharge.Recharge";
  static platform::assets::AssetManager& assetManager();

  Recharge() : Recharge(NAME) {}

 protected:
  explicit Recharge(std::string name) : PaymentModule(std::move(name), NAME, assetManager()) {}
  virtual RechargeUIPtr initUI();

 private:
  RechargeUIPtr initView() override { return initUI(); }
};

}  // namespace modules::recharge
