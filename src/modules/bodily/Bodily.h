#pragma once
// The host of "bodily.Bodily": the common lifecycle around its view; its textures come from the
// group "Bodily" in the class-wide manager.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/bodily/ui/BodilyUI.h"

namespace modules::bodily {

class Bodily : public core::ScreenHost<BodilyUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::BODILY;
  static platform::assets::AssetManager& assetManager();
  Bodily() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}
};

}  // namespace modules::bodily
