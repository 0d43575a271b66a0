#pragma once
// The host of "swapMind.SwapMind". When the hero picker it opened closes ("hero_list_close"), it
// destroys it and shows itself again. Its handler is registered after the view's, so on the bus
// (last registered first) the picker is gone before the view reads the chosen hero.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/swapMind/ui/SwapMindUI.h"
#include "platform/value/Value.h"

namespace modules::swapMind {

class SwapMind : public core::ScreenHost<SwapMindUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::SWAP_MIND;
  static platform::assets::AssetManager& assetManager();
  SwapMind() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}

 protected:
  void onViewBuilt() override;
  void beforeDestroy() override;

 private:
  void onPickerClose(const platform::Args&);
};

}  // namespace modules::swapMind
