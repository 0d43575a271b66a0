#pragma once
// The host of "gemList.GemList": the common lifecycle around the gem chooser; its own manager
// loads the group "GemList" (none in the pack: the load completes at once).
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/gemList/ui/GemListUI.h"

namespace modules::gemList {

class GemList : public core::ScreenHost<GemListUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEM_LIST;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  GemList() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::gemList
