/*
 * Hands its fixed name and question to the base class and changes module when OK comes in.
 */
#include "modules/common/GotoRechargeAlert.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::common {

GotoRechargeAlert::GotoRechargeAlert() : ChargeQuestion(NAME, MESSAGE) {}

void GotoRechargeAlert::onOk(platform::Event&) { core::ModuleManager::switchModule(core::ModuleName::RECHARGE); }

}  // namespace modules::common
