/*
 * Supplies the store's recharge screen through the initUI() hook of the base module.
 */
#include "modules/qvrecharge/QVRecharge.h"

#include "modules/qvrecharge/QVRechargeUI.h"

namespace modules::qvrecharge {

recharge::RechargeUIPtr QVRecharge::initUI() { return std::make_shared<QVRechargeUI>(); }

}  // namespace modules::qvrecharge
