#pragma once
// The host of "transPower.TransPower". When the hero picker closes ("hero_list_close") it destroys
// the open picker and makes the view touchable again, before the view's own handler runs.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/transPower/ui/TransPowerUI.h"
#include "platform/value/Value.h"

namespace modules::transPower {

class TransPower : public core::ScreenHost<TransPowerUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::TRANS_POWER;
  static platform::assets::AssetManager& assetManager();
  TransPower() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}

 protected:
  void onViewBuilt() override;
  void beforeDestroy() override;

 private:
  void onPickerClose(const platform::Args&);
};

}  // namespace modules::transPower
