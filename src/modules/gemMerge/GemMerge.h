#pragma once
// The host of "gemMerge.GemMerge", the gem workshop's second tab: the common lifecycle around the
// merge page; its own manager loads the group "GemMerge" (none in the pack). It keeps its
// arguments; the page takes none.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/gemMerge/ui/GemMergeUI.h"

namespace modules::gemMerge {

class GemMerge : public core::ScreenHost<GemMergeUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEM_MERGE;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  GemMerge() : ScreenHost(NAME, assetManager(), core::ArgsUse::Keep) {}
};

}  // namespace modules::gemMerge
