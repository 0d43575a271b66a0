#pragma once
// The manual chooser "gestList.GestList": the common lifecycle around its view, with the textures
// of the group "GestList" in the class-wide manager, purged when it closes.
#include "core/ModuleName.h"
#include "modules/gestList/ui/GestListUI.h"
#include "modules/hero/ScreenHost.h"

namespace modules::gestList {

class GestList : public hero::ScreenHost<GestListUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_LIST;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  GestList() : ScreenHost(NAME, assetManager(), hero::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::gestList
