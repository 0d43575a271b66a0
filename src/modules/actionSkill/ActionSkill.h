#pragma once
// The host of the move window "actionSkill.ActionSkill", a child of the role page.
#include "core/ModuleName.h"
#include "modules/actionSkill/ui/ActionSkillUI.h"
#include "modules/hero/ScreenHost.h"

namespace modules::actionSkill {

class ActionSkill : public hero::ScreenHost<ActionSkillUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::ACTION_SKILL;
  static platform::assets::AssetManager& assetManager();
  ActionSkill() : ScreenHost(NAME, assetManager(), hero::ArgsUse::Drop) {}
};

}  // namespace modules::actionSkill
