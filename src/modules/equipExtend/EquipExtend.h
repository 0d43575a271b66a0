#pragma once
// The host of "equipExtend.EquipExtend", the equipment host's fourth tab: the common lifecycle
// around the inheritance page; its own manager loads the group "EquipExtend" (none in the pack).
#include "core/ModuleName.h"
#include "modules/equipExtend/ui/EquipExtendUI.h"
#include "modules/hero/ScreenHost.h"

namespace modules::equipExtend {

class EquipExtend : public hero::ScreenHost<EquipExtendUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP_EXTEND;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  EquipExtend() : ScreenHost(NAME, assetManager(), hero::ArgsUse::Drop) {}
};

}  // namespace modules::equipExtend
