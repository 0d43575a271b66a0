#pragma once
// The strengthening page of the equipment host: its own images, purged when it closes.
#include <memory>

#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/equipStrong/ui/EquipStrongUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::equipStrong {

class EquipStrong : public core::ScreenHost<EquipStrongUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP_STRONG;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  EquipStrong();
};

}  // namespace modules::equipStrong
