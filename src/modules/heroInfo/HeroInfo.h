#pragma once
// The host of "heroInfo.HeroInfo": the common lifecycle around its view; its textures come from the
// group "HeroInfo" in the class-wide manager.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/heroInfo/ui/HeroInfoUI.h"

namespace modules::heroInfo {

class HeroInfo : public core::ScreenHost<HeroInfoUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::HERO_INFO;
  static platform::assets::AssetManager& assetManager();
  HeroInfo() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::heroInfo
