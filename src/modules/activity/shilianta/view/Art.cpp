#include "modules/activity/shilianta/view/Art.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/activity/shilianta/ShiLianTa.h"

namespace modules::activity::shilianta {

platform::TexturePtr sharedTex(const std::string& name) { return core::Global::assetManager().getTexture(name); }

platform::TexturePtr towerTex(const std::string& name) {
  if (auto t = ShiLianTa::assetManager().getTexture(name)) return t;
  return sharedTex(name);
}

platform::ImagePtr towerImage(const std::string& name, double x, double y) {
  auto img = std::make_shared<platform::Image>(towerTex(name));
  img->setName(name);
  img->setPosition(x, y);
  return img;
}

}  // namespace modules::activity::shilianta

#include "core/ILoadingBar.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "modules/common/PublicMsgBox.h"

namespace modules::activity::shilianta {

void sendTower(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra) {
  auto req = platform::Value::object({{"mod", 4}, {"act", act}});
  for (const auto& [k, v] : extra) req.set(k, v);
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(req);
}

void showWaitBar() {
  auto bar = std::dynamic_pointer_cast<core::ILoadingBar>(
      core::ModuleManager::getModule(core::ModuleName::LOADINGBAR));
  if (!bar) return;
  bar->hideCircleAnim();
  bar->showAlphaBg(false);
  bar->show();
  bar->setTimeout(5000);
}

void toast(const std::string& text) { common::PublicMsgBox::send(text); }

}  // namespace modules::activity::shilianta
