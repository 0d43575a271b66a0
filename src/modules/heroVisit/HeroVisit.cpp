/*
 * Fits the recruitment page into TemplePage by supplying its asset store, its view and a closing
 * message, while the base runs loading, show, hide and destroy.
 */
#include "modules/heroVisit/HeroVisit.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"

namespace modules::heroVisit {

platform::assets::AssetManager& HeroVisit::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void HeroVisit::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::HERO_VISIT,
                                             [] { return core::Module::create<HeroVisit>(); });
}

HeroVisit::HeroVisit() : TemplePage(core::ModuleName::HERO_VISIT) {}

std::shared_ptr<HeroVisitUI> HeroVisit::makeView(const platform::Value&) { return std::make_shared<HeroVisitUI>(); }

// The base calls this before it purges the store, so listeners hear of the closing while the
// page's assets are still held.
void HeroVisit::afterDestroy() { core::MessageManager::dispatch(events::ModuleMsgEvent::MODULE_HEROVISIT_DESTROY); }

}  // namespace modules::heroVisit
