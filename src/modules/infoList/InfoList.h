#pragma once
// The host of "infoList.InfoList": the common lifecycle around its view; its textures come from the
// group "InfoList" in the class-wide manager.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/infoList/ui/InfoListUI.h"

namespace modules::infoList {

class InfoList : public core::ScreenHost<InfoListUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::INFO_LIST;
  static platform::assets::AssetManager& assetManager();
  InfoList() : ScreenHost(NAME, assetManager(), core::ArgsUse::Keep) {}
};

}  // namespace modules::infoList
