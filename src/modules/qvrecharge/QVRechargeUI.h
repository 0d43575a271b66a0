#pragma once
// The recharge screen of the store edition: the platform payment is the store's, for the pack's
// price with its pid as product id and name.
#include "modules/recharge/RechargeUI.h"

namespace modules::qvrecharge {

class QVRechargeUI : public recharge::RechargeUI {
 protected:
  void onTouch(platform::Event& e) override;
};

}  // namespace modules::qvrecharge
