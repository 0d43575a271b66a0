#pragma once
// The host of "equipInfo.EquipInfo": the common lifecycle around the equipment detail; its own
// manager loads the group "EquipInfo" (the attribute panel, slot titles, wash and gem buttons).
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/equipInfo/ui/EquipInfoUI.h"

namespace modules::equipInfo {

class EquipInfo : public core::ScreenHost<EquipInfoUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP_INFO;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  EquipInfo() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::equipInfo
