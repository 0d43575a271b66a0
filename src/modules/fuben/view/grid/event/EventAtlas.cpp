#include "modules/fuben/view/grid/event/EventAtlas.h"

#include "core/CustomAssetManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/fuben/Fuben.h"

namespace modules::fuben {

bool keepInDungeonStore(platform::assets::AssetManager& loader, const std::string& name) {
  auto atlas = loader.getTextureAtlas(name);
  if (!atlas) return false;
  loader.removeTextureAtlas(name, false);
  Fuben::assetManager().addTextureAtlas(name, atlas);
  return true;
}

void hideLoadingBar() {
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
}

}  // namespace modules::fuben
