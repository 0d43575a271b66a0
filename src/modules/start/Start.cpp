/*
 * Drives the login screen through the module life cycle. preResLoad keeps the arguments and loads
 * the resources, show builds the screen from those arguments and puts it on the scene layer, and
 * destroy takes it all down again. The asset manager is shared and outlives the instances; destroy
 * only purges its contents.
 */
#include "modules/start/Start.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/EffectDB.h"
#include "platform/util/Trace.h"

namespace modules::start {

Start::Start() : Module(core::ModuleName::START) {
  _preloadTimer.addTickListener(platform::Callback<>(this, &Start::onPreloadTimer));
}

Start::~Start() = default;

platform::assets::AssetManager& Start::assetManager() {
  static auto* assets = new platform::assets::AssetManager();
  return *assets;
}

void Start::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::START, [] { return Module::create<Start>(); });
}

void Start::preResLoad(const platform::Value& args) {
  Module::preResLoad(args);
  _args = args;
  loadMoudleRes(assetManager());
}

std::shared_ptr<StartUI> Start::initUI(const platform::Value& args) { return StartUI::create(args); }

void Start::show() {
  Module::show();
  // hide keeps the screen, so a later show puts the same one back instead of building another.
  if (!_startUI) _startUI = initUI(_args);
  core::Layer3DManager::getInstance().sceneLayer->addChild(_startUI);
  _preloadTimer.reset();
  _preloadTimer.start();
}

void Start::hide() {
  Module::hide();
  if (_startUI) _startUI->removeFromParent();
}

void Start::onPreloadTimer() {
  if (fubenPreloadRes) fubenPreloadRes();
}

void Start::destroy() {
  hide();
  _preloadTimer.stop();
  if (_startUI) _startUI->destroy();
  _startUI.reset();
  _args = platform::Value();
  Module::destroy();
  // Purged only after the screen is destroyed and released, because the screen draws with these
  // textures.
  assetManager().purge();
  // Once per run: the battle's effect table, then its assets.
  if (!data::EffectDB::isParse) {
    data::EffectDB::getInstance().parseFromSharedAssets();
    // Shares the table's test, so the battle preload is skipped when the table was already parsed
    // elsewhere.
    if (fightPreloadRes) fightPreloadRes();
  }
}

}  // namespace modules::start
