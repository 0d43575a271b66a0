#pragma once
// The washing page of the equipment host: its own images, purged when it closes.
#include <memory>

#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/equipWash/ui/EquipWashUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::equipWash {

class EquipWash : public core::ScreenHost<EquipWashUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP_WASH;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  EquipWash();
};

}  // namespace modules::equipWash
