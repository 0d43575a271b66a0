#include "modules/team/Team.h"

#include "core/ModuleManager.h"
#include "modules/fight/IFight.h"

namespace modules::team {

platform::assets::AssetManager& Team::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void Team::destroy() {
  ScreenHost::destroy();
  // The battle module is made at login and kept for the run.
  if (auto* fight = dynamic_cast<fight::IFight*>(core::ModuleManager::getModule(core::ModuleName::FIGHT, false).get()))
    fight->preloadUpdateSkillEct();
}

}  // namespace modules::team
