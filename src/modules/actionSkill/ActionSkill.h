#pragma once
// The host of the move window "actionSkill.ActionSkill", a child of the role page.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/actionSkill/ui/ActionSkillUI.h"

namespace modules::actionSkill {

class ActionSkill : public core::ScreenHost<ActionSkillUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::ACTION_SKILL;
  static platform::assets::AssetManager& assetManager();
  ActionSkill() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}
};

}  // namespace modules::actionSkill
