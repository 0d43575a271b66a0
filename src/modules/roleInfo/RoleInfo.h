#pragma once
// The host of "roleInfo.RoleInfo": the common lifecycle around its view; its textures come from the
// group "RoleInfo" in the class-wide manager.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/roleInfo/ui/RoleInfoUI.h"

namespace modules::roleInfo {

class RoleInfo : public core::ScreenHost<RoleInfoUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::ROLE_INFO;
  static platform::assets::AssetManager& assetManager();
  RoleInfo() : ScreenHost(NAME, assetManager(), core::ArgsUse::Keep) {}
};

}  // namespace modules::roleInfo
