#pragma once
// The host of "other.Other": the common lifecycle around its view. The view draws shared pictures
// only, so that its many openings load no group.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/other/ui/OtherUI.h"

namespace modules::other {

class Other : public core::ScreenHost<OtherUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::OTHER;
  static platform::assets::AssetManager& assetManager();
  Other() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::other
