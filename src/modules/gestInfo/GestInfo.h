#pragma once
// The manual detail "gestInfo.GestInfo": the common lifecycle around its view, with the textures
// of the group "GestInfo" in the class-wide manager, purged when it closes.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/gestInfo/ui/GestInfoUI.h"

namespace modules::gestInfo {

class GestInfo : public core::ScreenHost<GestInfoUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_INFO;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  GestInfo() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::gestInfo
