#pragma once
// The host of "other.Other": the common lifecycle around its view; its textures come from the
// group "Other" in the class-wide manager.
#include "core/ModuleName.h"
#include "modules/hero/ScreenHost.h"
#include "modules/other/ui/OtherUI.h"

namespace modules::other {

class Other : public hero::ScreenHost<OtherUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::OTHER;
  static platform::assets::AssetManager& assetManager();
  Other() : ScreenHost(NAME, assetManager(), hero::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::other
