#pragma once
// The looting page of one manual, opened over its fragment page. The battle module hides it for
// a fight and shows it again afterwards: showing again reuses the view as it was.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/gestPatchLoot/ui/GestPatchLootUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gestPatchLoot {

class GestPatchLoot : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_PATCH_LOOT;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  GestPatchLoot();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<GestPatchLootUI>& view() const { return view_; }

 private:
  std::shared_ptr<GestPatchLootUI> view_;
  platform::Value args_;
};

}  // namespace modules::gestPatchLoot
