/*
 * Runs an activity's loading in stages: loadAtlases fetches the atlases and calls atlasesReady,
 * and a screen's background load ends in backgroundLoaded. Both kinds of load are meant to go
 * through loadThen, whose generation number silences an older completion. The strip's atlas moves
 * to the shared store, so its release depends on the module that comes next.
 */
#include "modules/activity/shared/ActivityModule.h"

#include "core/Config.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "modules/activity/shared/ActivitySupport.h"
#include "platform/util/Trace.h"

namespace modules::activity::shared {

ActivityModule::ActivityModule(const std::string& name, core::CustomAssetManager& store, const char* trace)
    : core::Module(name), store_(store), trace_(trace) {}

void ActivityModule::loadAtlases(const std::string& dir, const std::string& atlas) {
  const std::string root = core::Config::RES_PATH;
  // One texture of the atlas stands for the whole: if it is found, the strip's atlas is not queued
  // again.
  menuQueued_ = !core::Global::assetManager().getTexture("AC_box2");
  if (menuQueued_) {
    store_.enqueueWithName(root + "activity/menu.xml", "menu");
    store_.enqueueWithName(root + "activity/menu.png", "menu");
  }
  store_.enqueueWithName(root + dir + atlas + ".xml", atlas);
  store_.enqueueWithName(root + dir + atlas + ".png", atlas);
  loadThen([this] {
    if (menuQueued_) {
      // The other activity may have put it there meanwhile.
      if (!core::Global::assetManager().getTexture("AC_box2")) {
        if (auto menu = store_.getTextureAtlas("menu")) {
          core::Global::assetManager().addTextureAtlas(MENU_ATLAS, menu);
          // The false keeps the textures alive, as the shared store now uses them.
          store_.removeTextureAtlas("menu", false);
        } else {
          JH_TRACE(trace_, "menu atlas did not load");
        }
      }
      menuQueued_ = false;
    }
    resReady_ = true;
    atlasesReady();
  });
}

void ActivityModule::loadThen(std::function<void()> done) {
  const int gen = ++loadGen_;
  store_.loadQueue([this, gen, done = std::move(done), life = lifeToken().watch()](double r) {
    // Values below 1 are progress reports. The life token is tested before loadGen_, since that
    // member is gone with the module. After loads 1 and 2, the completion holding gen 1 meets
    // loadGen_ 2 and stops.
    if (r < 1 || life.expired() || gen != loadGen_) return;
    done();
  });
}

void ActivityModule::backgroundLoaded() {
  // Not yet shown means the entry is still waiting, so the base class is told that loading is
  // complete; a shown module only changes its screen.
  if (!_showState) {
    core::Module::resLoadCallback(1);
    return;
  }
  redraw();
  hideLoadingBar();
}

bool ActivityModule::startDestroy() {
  if (destroyed_) return false;
  destroyed_ = true;
  hide();
  ++loadGen_;
  return true;
}

void ActivityModule::releaseMenuAtlas() {
  auto current = core::ModuleManager::getCurrentModule();
  if (!current || current->Name().find("activity") == std::string::npos)
    core::Global::assetManager().removeTextureAtlas(MENU_ATLAS, true);
}

}  // namespace modules::activity::shared
