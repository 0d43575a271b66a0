#pragma once
// The host of "mental.Mental": the common lifecycle around its view; its textures come from the
// group "Mental" in the class-wide manager.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/mental/ui/MentalUI.h"

namespace modules::mental {

class Mental : public core::ScreenHost<MentalUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::MENTAL;
  static platform::assets::AssetManager& assetManager();
  Mental() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::mental
