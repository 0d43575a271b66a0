#pragma once
// The gem workshop: the resource bar, the inlay and merge tabs and one page below them.
#include <memory>

#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/gem/ui/GemUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gem {

class Gem : public core::ScreenHost<GemUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEM;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  Gem();
};

}  // namespace modules::gem
