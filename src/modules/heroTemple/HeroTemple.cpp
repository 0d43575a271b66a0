/*
 * Runs the temple as a module whose view is the frame, while the pages inside it are modules of
 * their own, found through the module registry. The page name kept in the view's _enterModName
 * ties them together: openPage waits for it, the lobby hook reads it, and destroy uses it to take
 * the page down along with the frame. Registering the temple registers four further modules as
 * well.
 */
#include "modules/heroTemple/HeroTemple.h"

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "events/ModuleMsgEvent.h"
#include "modules/expSwap/ExpSwap.h"
#include "modules/getToken/GetToken.h"
#include "modules/heroVisit/HeroVisit.h"
#include "modules/home/FeatureHooks.h"
#include "modules/soulSwap/SoulSwap.h"

namespace modules::heroTemple {

using core::ModuleManager;
using core::ModuleName;

platform::assets::AssetManager& HeroTemple::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void HeroTemple::registerFactory() {
  ModuleManager::registerModuleFactory(ModuleName::HERO_TEMPLE, [] { return core::Module::create<HeroTemple>(); });
  heroVisit::HeroVisit::registerFactory();
  getToken::GetToken::registerFactory();
  soulSwap::SoulSwap::registerFactory();
  expSwap::ExpSwap::registerFactory();
  // Gives an empty name while the temple or its view is absent.
  home::FeatureHooks::heroTempleChildPage = [] {
    auto t = current();
    return t && t->_heroTempleUI ? t->_heroTempleUI->_enterModName : std::string();
  };
}

std::shared_ptr<HeroTemple> HeroTemple::current() {
  return std::dynamic_pointer_cast<HeroTemple>(ModuleManager::getModule(ModuleName::HERO_TEMPLE, false));
}

void HeroTemple::openPage(const std::string& pageName, platform::Value args) {
  // pageName and args are captured by value, since the callback may run after openPage has
  // returned. It answers false only while the page name is still empty.
  core::RouteWait::switchAndWait(ModuleName::HERO_TEMPLE, [pageName, args] {
    auto t = current();
    if (!t || !t->_heroTempleUI) return true;
    // The temple's own show comes before its state reply names a page.
    const std::string page = t->_heroTempleUI->_enterModName;
    if (page.empty()) return false;
    if (page == ModuleName::HERO_VISIT) {
      // The change event goes first, so that the frame's onChange destroys the recruitment page
      // and records pageName before the new module is entered.
      core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE, pageName);
      ModuleManager::enterModule(pageName, args);
    }
    return true;
  });
}

HeroTemple::HeroTemple() : core::Module(ModuleName::HERO_TEMPLE) {}

void HeroTemple::preResLoad(const platform::Value& args) {
  core::Module::preResLoad(args);
  loadMoudleRes(assetManager());
}

void HeroTemple::show() {
  if (_showState) return;
  if (!_heroTempleUI) _heroTempleUI = std::make_shared<HeroTempleUI>();
  // Index 0 puts the frame beneath the pages, which TemplePage adds on top of the same layer.
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChildAt(_heroTempleUI, 0);
  core::Module::show();
}

void HeroTemple::hide() {
  core::Module::hide();
  if (_heroTempleUI) _heroTempleUI->removeFromParent();
}

void HeroTemple::destroy() {
  // Holds a reference so the object outlives its own removal from the registry until this method
  // ends.
  auto keep = weak_from_this().lock();
  hide();
  if (_heroTempleUI && !_heroTempleUI->_enterModName.empty()) {
    const std::string page = _heroTempleUI->_enterModName;
    // Cleared before the page is destroyed, so code reached meanwhile sees no current page.
    _heroTempleUI->_enterModName.clear();
    if (auto m = ModuleManager::getModule(page, false)) m->destroy();
  }
  auto view = std::move(_heroTempleUI);
  _heroTempleUI.reset();
  if (view) view->destroy();
  core::Module::destroy();
  // Purged last, because the view's images use textures from this store.
  assetManager().purge();
}

}  // namespace modules::heroTemple
