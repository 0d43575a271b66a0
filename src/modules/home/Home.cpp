/*
 * Takes the home screen from loading to release. resLoadCallback() holds back the end of loading
 * while the shared store still has resources waiting, and onSharedReady() completes it on "82000".
 * show() then puts the view on the scene layer and starts the HUD and any pending guide. hide()
 * only detaches the view, so the next show() reuses it, while destroy() drops both view and
 * textures.
 */
#include "modules/home/Home.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ILoadingBar.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/guide/Guide07.h"
#include "modules/guide/GuideSlots.h"
#include "modules/bottommenu/BottomMenu.h"

namespace modules::home {

// One store for all instances, made on first use; it outlives each Home, so destroy() has to empty
// it.
platform::assets::AssetManager& Home::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

Home::Home() : core::Module(core::ModuleName::HOME), onReady_(core::MsgFunc(this, &Home::onSharedReady)) {}

void Home::preResLoad(const platform::Value& args) {
  if (auto bar = std::dynamic_pointer_cast<core::ILoadingBar>(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR))) {
    bar->hideCircleAnim();
    bar->showAlphaBg(false);
  }
  core::Module::preResLoad(args);
  loadMoudleRes(assetManager());
}

void Home::resLoadCallback(double ratio) {
  if (ratio != 1) return;
  if (core::Global::assetManager().hasWaitRes()) {
    // The flag keeps a repeated end of loading from registering the listener twice.
    if (!waitingShared_) core::MessageManager::addListener("82000", onReady_);
    waitingShared_ = true;
    return;
  }
  core::Module::resLoadCallback(1);
}

void Home::onSharedReady(const platform::Args&) {
  core::MessageManager::removeListener("82000", onReady_);
  waitingShared_ = false;
  // Goes straight to the base, so the shared store is not asked again.
  core::Module::resLoadCallback(1);
}

void Home::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<HomeUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
  if (!createBottomMenu) {
    createBottomMenu = true;
    // Created here when the chain has not entered it yet (a home that shows at once).
    if (auto hud = core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU)) hud->show();
  } else {
    if (auto hud = bottommenu::BottomMenu::current()) hud->displayChatBox();
  }
  if (guide::GuideSlots::pending(guide::GuideSlots::OPENING)) {
    // If the step is still pending at a second show, the earlier dialogue is disposed of before a
    // new one takes its place.
    if (guide01_) guide01_->dispose();
    guide01_ = std::make_shared<guide::Guide01>();
    guide01_->stepOne();
    if (auto layer = core::Layer3DManager::getInstance().windowLayer) layer->addChild(guide01_);
  }
  if (guide::GuideSlots::pending(guide::GuideSlots::ARENA)) guide::Guide07::create()->stepOne();
}

void Home::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void Home::destroy() {
  hide();
  if (waitingShared_) core::MessageManager::removeListener("82000", onReady_);
  waitingShared_ = false;
  if (view_) view_->destroy();
  view_.reset();
  // A live dialogue gives the adventure entry back to the HUD as it goes.
  if (guide01_) guide01_->dispose();
  guide01_.reset();
  core::Module::destroy();
  // Last, after the view that draws with these textures is gone.
  assetManager().purge();
}

}  // namespace modules::home
