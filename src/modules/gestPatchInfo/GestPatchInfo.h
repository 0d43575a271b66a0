#pragma once
// The fragment page of one recipe, opened over the recipes page. Its loading bar shows while its
// own pictures (panels and fire frames) load.
#include <memory>

#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/gestPatchInfo/ui/GestPatchInfoUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gestPatchInfo {

class GestPatchInfo : public core::ScreenHost<GestPatchInfoUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_PATCH_INFO;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  GestPatchInfo();
  void preResLoad(const platform::Value& args) override;

 private:
  std::shared_ptr<GestPatchInfoUI> makeView() override;
};

}  // namespace modules::gestPatchInfo
