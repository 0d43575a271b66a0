/*
 * Manages the life of the breakthrough list page: creates its view on the first show, puts it on
 * the scene layer, and takes it down together with any child page. hide only detaches the view, so
 * a later show uses the same one again; destroy lets it go and empties the texture store.
 */
#include "modules/heroBreakList/HeroBreakList.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/role/ui/TempleLinks.h"

namespace modules::heroBreakList {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;

platform::assets::AssetManager& HeroBreakList::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void HeroBreakList::registerFactory() {
  ModuleManager::registerModuleFactory(ModuleName::HERO_BREAK_LIST, [] { return core::Module::create<HeroBreakList>(); });
  // Captures nothing and looks the page up at each call, so it can outlive any one page and does
  // nothing while none is open.
  role::TempleLinks::setBreakListEnterModName = [](const std::string& name) {
    auto list = current();
    if (!list || !list->_heroBreakListUI) return;
    list->_heroBreakListUI->_enterModName = name;
    // As a chosen row does: the list takes no touches while its page is up.
    list->_heroBreakListUI->setTouchable(name.empty());
  };
}

std::shared_ptr<HeroBreakList> HeroBreakList::current() {
  return std::dynamic_pointer_cast<HeroBreakList>(ModuleManager::getModule(ModuleName::HERO_BREAK_LIST, false));
}

HeroBreakList::HeroBreakList() : core::Module(ModuleName::HERO_BREAK_LIST), onChildClose_(this, &HeroBreakList::onChildClose) {}

void HeroBreakList::preResLoad(const platform::Value& args) {
  core::Module::preResLoad(args);
  loadMoudleRes(assetManager());
}

void HeroBreakList::show() {
  if (_showState) return;
  if (!_heroBreakListUI) _heroBreakListUI = std::make_shared<HeroBreakListUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(_heroBreakListUI);
  // hide leaves this listener on, so the flag keeps a second show from adding it twice.
  if (!listening_) MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, onChildClose_);
  listening_ = true;
  core::Module::show();
}

void HeroBreakList::hide() {
  core::Module::hide();
  if (_heroBreakListUI) _heroBreakListUI->removeFromParent();
}

void HeroBreakList::onChildClose(const platform::Args&) {
  if (_heroBreakListUI) _heroBreakListUI->closeChild();
}

void HeroBreakList::destroy() {
  // Holds the module until the end, as the steps below may drop its other owners.
  auto keep = weak_from_this().lock();
  MessageManager::removeListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, onChildClose_);
  listening_ = false;
  hide();
  // Moved out first, so that a close message or a link call arriving during the teardown finds no
  // view. The child page then goes before the view that hosts it.
  auto view = std::move(_heroBreakListUI);
  _heroBreakListUI.reset();
  if (view) {
    view->closeChild();
    view->destroy();
  }
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::heroBreakList
