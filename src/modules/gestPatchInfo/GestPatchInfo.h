#pragma once
// The fragment page of one recipe, opened over the recipes page. Its loading bar shows while its
// own pictures (panels and fire frames) load.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/gestPatchInfo/ui/GestPatchInfoUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gestPatchInfo {

class GestPatchInfo : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_PATCH_INFO;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  GestPatchInfo();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<GestPatchInfoUI>& view() const { return view_; }

 private:
  std::shared_ptr<GestPatchInfoUI> view_;
  platform::Value args_;
};

}  // namespace modules::gestPatchInfo
