#pragma once
// The host of "hock.Hock", the pawn exchange; its own manager loads the group "Hock" ("bg_hock",
// "rechargeBtn"). Every way out tells the tutorial's pawn-shop step ("83004").
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/hock/ui/HockUI.h"

namespace modules::hock {

class Hock : public core::ScreenHost<HockUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::HOCK;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Hock() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}

 protected:
  void beforeDestroy() override;
};

}  // namespace modules::hock
