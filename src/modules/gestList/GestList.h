#pragma once
// The manual chooser "gestList.GestList": the common lifecycle around its view, with the textures
// of the group "GestList" in the class-wide manager, purged when it closes.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/gestList/ui/GestListUI.h"

namespace modules::gestList {

class GestList : public core::ScreenHost<GestListUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_LIST;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  GestList() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::gestList
