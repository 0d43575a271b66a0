/*
 * Thin helpers for textures, requests, bars and messages. Image building goes through storeTex, so
 * a module's own texture wins over a shared one of the same name.
 */
#include "modules/activity/shared/ActivitySupport.h"

#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/WaitBar.h"

namespace modules::activity::shared {

platform::TexturePtr sharedTex(const std::string& name) { return core::Global::assetManager().getTexture(name); }

platform::TexturePtr storeTex(const core::CustomAssetManager& store, const std::string& name) {
  if (auto t = store.getTexture(name)) return t;
  // The shared lookup's answer is passed on untested, so a caller that needs the texture itself
  // must check it.
  return sharedTex(name);
}

platform::ImagePtr storeImage(const core::CustomAssetManager& store, const std::string& name, double x, double y) {
  auto img = std::make_shared<platform::Image>(storeTex(store, name));
  // The image carries the requested name even when the texture came from the shared store.
  img->setName(name);
  img->setPosition(x, y);
  return img;
}

void send(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra) {
  common::sendRequest(4, act, extra);
}

void showWaitBar() { common::showQuietWaitBar(5000); }

void hideLoadingBar() { common::loadingBar(false); }

void toast(const std::string& text) { common::PublicMsgBox::send(text); }

bool fightOnScreen() {
  auto fight = core::ModuleManager::getModule(core::ModuleName::FIGHT, false);
  // Without a battle module the answer is false, as it is for one that exists but is not shown.
  return fight && fight->isShow();
}

}  // namespace modules::activity::shared
