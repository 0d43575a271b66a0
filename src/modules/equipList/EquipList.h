#pragma once
// The host of "equipList.EquipList": the common lifecycle around the chooser; its own manager
// loads the group "EquipList" (none in the pack: the load completes at once).
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/equipList/ui/EquipListUI.h"

namespace modules::equipList {

class EquipList : public core::ScreenHost<EquipListUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP_LIST;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  EquipList() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::equipList
