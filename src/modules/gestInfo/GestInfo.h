#pragma once
// The manual detail "gestInfo.GestInfo": the common lifecycle around its view, with the textures
// of the group "GestInfo" in the class-wide manager, purged when it closes.
#include "core/ModuleName.h"
#include "modules/gestInfo/ui/GestInfoUI.h"
#include "modules/hero/ScreenHost.h"

namespace modules::gestInfo {

class GestInfo : public hero::ScreenHost<GestInfoUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_INFO;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  GestInfo() : ScreenHost(NAME, assetManager(), hero::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::gestInfo
