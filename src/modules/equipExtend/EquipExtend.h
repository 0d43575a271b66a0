#pragma once
// The host of "equipExtend.EquipExtend", the equipment host's fourth tab: the common lifecycle
// around the inheritance page; its own manager loads the group "EquipExtend" (none in the pack).
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/equipExtend/ui/EquipExtendUI.h"

namespace modules::equipExtend {

class EquipExtend : public core::ScreenHost<EquipExtendUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP_EXTEND;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  EquipExtend() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}
};

}  // namespace modules::equipExtend
