#pragma once
// The host of "active.Active": the events screen in the common lifecycle; its own manager loads
// the group "Active" (tab skins, the completion stamp).
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/active/ui/ActiveUI.h"

namespace modules::active {

class Active : public core::ScreenHost<ActiveUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::ACTIVE;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Active() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}
};

}  // namespace modules::active
