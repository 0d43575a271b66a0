#pragma once
// The host of "heroList.HeroList": the common lifecycle around its view; its textures come from the
// group "HeroList" in the class-wide manager.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/heroList/ui/HeroListUI.h"

namespace modules::heroList {

class HeroList : public core::ScreenHost<HeroListUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::HERO_LIST;
  static platform::assets::AssetManager& assetManager();
  HeroList() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::heroList
