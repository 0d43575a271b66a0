#pragma once
// The host of "bag.Bag": the common lifecycle around the bag screen; its own manager loads the
// group "Bag". It reads no arguments; destroying it closes the screen's open child first.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/bag/ui/BagUI.h"

namespace modules::bag {

class Bag : public core::ScreenHost<BagUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::BAG;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Bag() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}

 protected:
  void beforeDestroy() override {
    if (view_) view_->removeChildMod();
  }
};

}  // namespace modules::bag
