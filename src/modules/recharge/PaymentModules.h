#pragma once
// The factories of the payment screens: recharge, cards and VIP in both editions, and the store's
// own recharge and card modules in the store edition.
#include "shell/ModuleFactories.h"

namespace modules::recharge {

void registerPaymentModules(shell::Edition edition);

}  // namespace modules::recharge
