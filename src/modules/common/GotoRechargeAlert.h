#pragma once
// "元宝不足，是否前往充值？": OK switches to the recharge module that ModuleName::RECHARGE names.
#include "modules/common/ChargeQuestion.h"

namespace modules::common {

class GotoRechargeAlert : public ChargeQuestion {
 public:
  static constexpr const char* NAME = "GotoRechargeAlert";
  static constexpr const char* MESSAGE = "元宝不足，是否前往充值？";
  GotoRechargeAlert();

 protected:
  void onOk(platform::Event& touch) override;
};

}  // namespace modules::common
