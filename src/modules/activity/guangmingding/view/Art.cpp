#include "modules/activity/guangmingding/view/Art.h"

#include <cmath>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ILoadingBar.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/common/PublicMsgBox.h"

namespace modules::activity::guangmingding {

platform::TexturePtr sharedTex(const std::string& name) { return core::Global::assetManager().getTexture(name); }

platform::TexturePtr gmdTex(const std::string& name) {
  if (auto t = GuangMingDing::assetManager().getTexture(name)) return t;
  return sharedTex(name);
}

platform::ImagePtr gmdImage(const std::string& name, double x, double y) {
  auto img = std::make_shared<platform::Image>(gmdTex(name));
  img->setName(name);
  img->setPosition(x, y);
  return img;
}

void sendGmd(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra) {
  auto req = platform::Value::object({{"mod", 4}, {"act", act}});
  for (const auto& [k, v] : extra) req.set(k, v);
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(req);
}

namespace {
std::shared_ptr<core::ILoadingBar> bar() {
  return std::dynamic_pointer_cast<core::ILoadingBar>(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR));
}
}  // namespace

void showWaitBar() {
  auto b = bar();
  if (!b) return;
  b->hideCircleAnim();
  b->showAlphaBg(false);
  b->show();
  b->setTimeout(5000);
}

void showLoadingBar() {
  if (auto b = bar()) b->show();
}

void hideLoadingBar() {
  if (auto b = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) b->hide();
}

void toast(const std::string& text) { common::PublicMsgBox::send(text); }

bool fightOnScreen() {
  auto fight = core::ModuleManager::getModule(core::ModuleName::FIGHT, false);
  return fight && fight->isShow();
}

long long roleYuanbao() {
  const platform::Value role = data::DataManager::getData("role_data");
  auto whole = [](const platform::Value& v) {
    const double d = v.toNumber();
    return d == d ? static_cast<long long>(std::trunc(d)) : 0LL;
  };
  return whole(role["yb"]) + whole(role["vouchers"]);
}

}  // namespace modules::activity::guangmingding

#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"

namespace modules::activity::guangmingding {

namespace {
void pulseStep(const std::weak_ptr<platform::DisplayObject>& weak, bool up) {
  auto obj = weak.lock();
  if (!obj) return;
  auto t = platform::Tween::create(0.5);
  t->animate(obj, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, up ? 1.1 : 1.0);
  t->animate(obj, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY, up ? 1.1 : 1.0);
  t->onComplete(platform::Callback<>::anonymous([weak, up] { pulseStep(weak, !up); }));
  platform::Juggler::main().add(t);
}
}  // namespace

void startPulse(const std::shared_ptr<platform::DisplayObject>& obj) {
  if (!obj) return;
  platform::Juggler::main().removeTweens(obj.get());
  pulseStep(obj, true);
}

void stopPulse(const platform::DisplayObject* obj) { platform::Juggler::main().removeTweens(obj); }

bool pulsing(const platform::DisplayObject* obj) { return platform::Juggler::main().containsTweens(obj); }

}  // namespace modules::activity::guangmingding
