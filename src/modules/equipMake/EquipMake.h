#pragma once
// The host of "equipMake.EquipMake", the crafting page of the equipment host; its own manager
// loads the group "EquipMake" (the six kind icons and the glow). It reads no arguments.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/equipMake/ui/EquipMakeUI.h"

namespace modules::equipMake {

class EquipMake : public core::ScreenHost<EquipMakeUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP_MAKE;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  EquipMake() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}
};

}  // namespace modules::equipMake
