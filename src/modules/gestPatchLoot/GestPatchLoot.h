#pragma once
// The looting page of one manual, opened over its fragment page. The battle module hides it for
// a fight and shows it again afterwards: showing again reuses the view as it was.
#include <memory>

#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/gestPatchLoot/ui/GestPatchLootUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gestPatchLoot {

class GestPatchLoot : public core::ScreenHost<GestPatchLootUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_PATCH_LOOT;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  GestPatchLoot();

 private:
  std::shared_ptr<GestPatchLootUI> makeView() override;
};

}  // namespace modules::gestPatchLoot
