#include "modules/activity/shared/ActivitySupport.h"

#include "core/Global.h"
#include "core/ILoadingBar.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "modules/common/PublicMsgBox.h"

namespace modules::activity::shared {

platform::TexturePtr sharedTex(const std::string& name) { return core::Global::assetManager().getTexture(name); }

platform::TexturePtr storeTex(const core::CustomAssetManager& store, const std::string& name) {
  if (auto t = store.getTexture(name)) return t;
  return sharedTex(name);
}

platform::ImagePtr storeImage(const core::CustomAssetManager& store, const std::string& name, double x, double y) {
  auto img = std::make_shared<platform::Image>(storeTex(store, name));
  img->setName(name);
  img->setPosition(x, y);
  return img;
}

void send(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra) {
  auto req = platform::Value::object({{"mod", 4}, {"act", act}});
  for (const auto& [k, v] : extra) req.set(k, v);
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(req);
}

void showWaitBar() {
  auto bar = std::dynamic_pointer_cast<core::ILoadingBar>(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR));
  if (!bar) return;
  bar->hideCircleAnim();
  bar->showAlphaBg(false);
  bar->show();
  bar->setTimeout(5000);
}

void hideLoadingBar() {
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
}

void toast(const std::string& text) { common::PublicMsgBox::send(text); }

bool fightOnScreen() {
  auto fight = core::ModuleManager::getModule(core::ModuleName::FIGHT, false);
  return fight && fight->isShow();
}

}  // namespace modules::activity::shared
