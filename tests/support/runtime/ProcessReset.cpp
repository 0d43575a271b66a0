#include "support/runtime/ProcessReset.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "data/BgEffectDB.h"
#include "data/DataManager.h"
#include "data/EffectDB.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "data/SkillDB.h"
#include "data/StoryDB.h"
#include "data/VipUtils.h"
#include "modules/common/GameText.h"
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
  // The tables kept by their own singletons, unparsed again (a screen asks for what is missing).
  data::MapDB::getInstance().clear();
  data::GatewayDB::getInstance().clear();
  data::StoryDB::getInstance().clear();
  data::StoryDB::isParse = false;
  data::SkillDB::getInstance().clear();
  data::EffectDB::getInstance().clear();
  data::BgEffectDB::getInstance().clear();
  data::VipUtils::getInstance().clear();
  // The shared textures, atlases and objects.
  core::Global::assetManager().purge();
  // The first text of the run registers the bitmap fonts (the fonts themselves stay registered,
  // as the game face does).
  modules::common::GameText::reset();
  // The object pools, one per class.
  utils::ObjectPoolMgr::reset();
  // Only the store edition's start-up asks the renderer to restore lost textures.
  platform::Renderer::setRestoresLostTextures(false);
}

}  // namespace testsupport
