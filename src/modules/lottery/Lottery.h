#pragma once
// The host of "lottery.Lottery": the treasure ring screen in the common lifecycle; its own manager
// loads the group "Lottery".
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/lottery/LotteryUI.h"

namespace modules::lottery {

class Lottery : public core::ScreenHost<LotteryUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::LOTTERY;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Lottery() : ScreenHost(NAME, assetManager(), core::ArgsUse::Drop) {}
};

}  // namespace modules::lottery
