/*
 * Loads a popup's atlas through a temporary loader and hands it to the dungeon's store. ready
 * starts the load, onLoaded moves the atlas over and calls back, and cancel breaks it off.
 * loading_ holds only in between, so a report arriving after either end is ignored.
 */
#include "modules/fuben/view/grid/event/EventAtlas.h"

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/KitSupport.h"
#include "modules/fuben/Fuben.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

bool keepInDungeonStore(platform::assets::AssetManager& loader, const std::string& name) {
  auto atlas = loader.getTextureAtlas(name);
  if (!atlas) return false;
  // The atlas stays in use in the dungeon's store, hence the false: the loader only lets go of it.
  loader.removeTextureAtlas(name, false);
  Fuben::assetManager().addTextureAtlas(name, atlas);
  return true;
}

void hideLoadingBar() {
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
}

PopupAtlas::PopupAtlas(std::string atlas, std::string keyTexture) : atlas_(std::move(atlas)), key_(std::move(keyTexture)) {}

PopupAtlas::~PopupAtlas() = default;

bool PopupAtlas::ready(platform::Callback<> loaded) {
  // tried_ is set as the load starts and not cleared, even by cancel, so a second call returns
  // true without loading again.
  if (Fuben::assetManager().getTexture(key_) || tried_) return true;
  tried_ = true;
  loading_ = true;
  loaded_ = std::move(loaded);
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  loader_ = std::make_unique<platform::assets::AssetManager>();
  loader_->enqueue(core::Config::RES_PATH + "fuben/" + atlas_ + ".png");
  loader_->enqueue(core::Config::RES_PATH + "fuben/" + atlas_ + ".xml");
  loader_->loadQueue([cb = platform::Callback<double>(this, &PopupAtlas::onLoaded)](double r) { cb(r); });
  return false;
}

void PopupAtlas::onLoaded(double ratio) {
  if (ratio < 1 || !loading_) return;
  loading_ = false;
  hideLoadingBar();
  if (loader_) keepInDungeonStore(*loader_, atlas_);
  if (!Fuben::assetManager().getTexture(key_)) JH_TRACE("fuben", "the " + atlas_ + " atlas could not be loaded");
  // Taken out of the member before the call, so a callback that reaches cancel does not clear
  // itself while running.
  auto loaded = std::move(loaded_);
  loaded_ = {};
  loaded();
}

void PopupAtlas::cancel() {
  // The bar is hidden only while this object's own load runs, since another load may be showing
  // it.
  if (loading_) hideLoadingBar();
  loading_ = false;
  loader_.reset();
  loaded_ = {};
}

platform::QuadPtr popupVeil() {
  auto veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
  // At 0.8 a fifth of the floor's brightness still shows through.
  veil->setAlpha(0.8);
  veil->setTouchable(false);
  return veil;
}

platform::ImagePtr dungeonPicture(const std::string& name, double x, double y) {
  auto img = common::kit::imageFrom(&Fuben::assetManager(), name);
  img->setTouchable(false);
  img->setPosition(x, y);
  return img;
}

}  // namespace modules::fuben
