#pragma once
// The host of "hock.Hock", the pawn exchange; its own manager loads the group "Hock" ("bg_hock",
// "rechargeBtn"). Every way out tells the tutorial's pawn-shop step ("83004").
#include "core/ModuleName.h"
#include "modules/hero/ScreenHost.h"
#include "modules/hock/ui/HockUI.h"

namespace modules::hock {

class Hock : public hero::ScreenHost<HockUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::HOCK;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Hock() : ScreenHost(NAME, assetManager(), hero::ArgsUse::Drop) {}

 protected:
  void beforeDestroy() override;
};

}  // namespace modules::hock
