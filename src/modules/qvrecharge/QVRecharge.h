#pragma once
// The store edition's recharge module ("qvrecharge.QVRecharge"): the recharge module with the
// store's payment; it has no pictures of its own and loads the group of "recharge.Recharge".
#include "modules/recharge/Recharge.h"

namespace modules::qvrecharge {

class QVRecharge : public recharge::Recharge {
 public:
  static constexpr const char* NAME = "qvrecharge.QVRecharge";
  QVRecharge() : recharge::Recharge(NAME) {}

 protected:
  recharge::RechargeUIPtr initUI() override;
};

}  // namespace modules::qvrecharge
