#pragma once
// The host of the formation page "team.Team". However the page goes (its close button, a page
// swap, the hero page's end), the battle then refreshes its preloaded move effects and hero
// pictures for the new formation.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/team/ui/TeamUI.h"

namespace modules::team {

class Team : public core::ScreenHost<TeamUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::TEAM;
  static platform::assets::AssetManager& assetManager();
  Team() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}
  void destroy() override;
};

}  // namespace modules::team
