/*
 * Fills the module registry with one factory for each payment module, keyed by the module's NAME.
 * The store's modules are added beside the base ones under names of their own, so both kinds can
 * be requested in that edition.
 */
#include "modules/recharge/PaymentModules.h"

#include "core/ModuleManager.h"
#include "modules/card/Card.h"
#include "modules/qvcard/QVCard.h"
#include "modules/qvrecharge/QVRecharge.h"
#include "modules/recharge/Recharge.h"
#include "modules/vip/Vip.h"

namespace modules::recharge {

using core::Module;
using core::ModuleManager;

void registerPaymentModules(shell::Edition edition) {
  ModuleManager::registerModuleFactory(Recharge::NAME, [] { return Module::create<Recharge>(); });
  ModuleManager::registerModuleFactory(card::Card::NAME, [] { return Module::create<card::Card>(); });
  ModuleManager::registerModuleFactory(vip::Vip::NAME, [] { return Module::create<vip::Vip>(); });
  // The lines above apply to every edition; the ones below need the store edition.
  if (edition != shell::Edition::Store) return;
  ModuleManager::registerModuleFactory(qvrecharge::QVRecharge::NAME, [] { return Module::create<qvrecharge::QVRecharge>(); });
  ModuleManager::registerModuleFactory(qvcard::QVCard::NAME, [] { return Module::create<qvcard::QVCard>(); });
}

}  // namespace modules::recharge
