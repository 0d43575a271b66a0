/*
 * Passes the store's payment to the base touch handling, which decides whether and when it runs.
 */
#include "modules/qvrecharge/QVRechargeUI.h"

#include "shell/PlatformOrca.h"

namespace modules::qvrecharge {

void QVRechargeUI::onTouch(platform::Event& e) {
  handleTouch(e, [](const com::PackRow& pack) { shell::PlatformOrca::getInstance().pay(pack.price, pack.pid, pack.pid); });
}

}  // namespace modules::qvrecharge
