#include "support/runtime/ProcessReset.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "data/DataManager.h"
#include "modules/home/FeatureHooks.h"
#include "platform/render/Renderer.h"
#include "utils/ObjectPoolMgr.h"

namespace testsupport {

void resetProcessState() {
  // The module registry: modules, factories, current module and switch listeners.
  core::ModuleManager::reset();
  // The hooks between features, back to doing nothing.
  modules::home::FeatureHooks::reset();
  // The store and every table.
  data::DataManager::reset();
  // The shared textures, atlases and objects.
  core::Global::assetManager().purge();
  // The object pools, one per class.
  utils::ObjectPoolMgr::reset();
  // Only the store edition's start-up asks the renderer to restore lost textures.
  platform::Renderer::setRestoresLostTextures(false);
}

}  // namespace testsupport
