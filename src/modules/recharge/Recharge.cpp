/*
 * Owns the recharge asset manager, created on first use and shared by the rows' pictures.
 */
#include "modules/recharge/Recharge.h"

namespace modules::recharge {

platform::assets::AssetManager& Recharge::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

RechargeUIPtr Recharge::initUI() { return std::make_shared<RechargeUI>(); }

}  // namespace modules::recharge
