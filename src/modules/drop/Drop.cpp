#include "modules/drop/Drop.h"

#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/ILoadingBar.h"
#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "modules/fight/Fight.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/guide/EndLiveLessons.h"
#include "modules/home/Home.h"
#include "modules/start/logic/LoginLogic.h"
#include "platform/util/Trace.h"

namespace modules::drop {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;

std::shared_ptr<platform::assets::AssetManager> Drop::assetManager;

namespace {
const char* const NET_CLOSE_MSG = "net_close_msg";
core::MsgFunc closeHandler() { return core::MsgFunc(&Drop::onNetCloseEntry); }
}  // namespace

Drop::Drop() : core::Module(ModuleName::DROP) {
  relogin_.addCompleteListener(platform::Callback<>(this, &Drop::onReloginTimeout));
}

Drop::~Drop() = default;

std::shared_ptr<Drop> Drop::instance() {
  return std::dynamic_pointer_cast<Drop>(ModuleManager::getModule(ModuleName::DROP, false));
}

void Drop::preResLoad(const platform::Value& args) {
  core::Module::preResLoad(args);
  resLoadCallback(1);
}

void Drop::show() {
  // Built once; shown only when the connection is lost.
  if (!_dropUI) _dropUI = std::make_shared<DropUI>();
}

void Drop::hide() {
  core::Module::hide();
  if (!_dropUI) return;
  _dropUI->removeEventListener(DropUI::CLICK_YES, platform::EventListener(this, &Drop::onYes));
  _dropUI->removeEventListener(DropUI::CLICK_CLOSE, platform::EventListener(this, &Drop::onNo));
  core::Layer3DManager::getInstance().alertCleared().remove(platform::Callback<>(this, &Drop::onAlertCleared));
  if (restorePending_) core::LoopFrame::instance().removeFunction(platform::Callback<>(this, &Drop::restoreDialog));
  restorePending_ = false;
  core::Layer3DManager::getInstance().removeToAlertLayer(_dropUI);
}

void Drop::destroy() {
  hide();
  if (_dropUI) _dropUI->destroy();
  _dropUI.reset();
  relogin_.reset();
  core::Module::destroy();
  if (assetManager) assetManager->purge();
}

// The bus keeps one registration per listener, so arming twice adds nothing; another listener of
// the same message (a recorder, a later screen) must not keep the watcher from arming.
void Drop::addListenerDrop() { MessageManager::addListener(NET_CLOSE_MSG, closeHandler()); }

void Drop::removeListenerDrop() { MessageManager::removeListener(NET_CLOSE_MSG, closeHandler()); }

bool Drop::watching() { return MessageManager::hasListener(NET_CLOSE_MSG); }

void Drop::onNetCloseEntry(const platform::Args&) {
  auto self = instance();
  if (!self) {
    JH_TRACE("drop", "connection lost before the watcher was entered");
    return;
  }
  self->showDialog();
}

void Drop::showDialog() {
  if (!_dropUI) _dropUI = std::make_shared<DropUI>();
  // A second loss while the dialog is up adds nothing.
  if (_showState) return;
  _dropUI->addEventListener(DropUI::CLICK_YES, platform::EventListener(this, &Drop::onYes));
  _dropUI->addEventListener(DropUI::CLICK_CLOSE, platform::EventListener(this, &Drop::onNo));
  core::Layer3DManager::getInstance().addToAlertLayer(_dropUI, true);
  core::Layer3DManager::getInstance().alertCleared().add(platform::Callback<>(this, &Drop::onAlertCleared));
  _showState = true;
}

// "net_close_msg" comes only once: a dialog lost to a screen that empties the alert layer would
// leave the player offline with nothing to answer. Waiting for the frame lets that screen finish
// putting up its own panels first, so the dialog ends on top of them.
void Drop::onAlertCleared() {
  if (!_showState || restorePending_) return;
  restorePending_ = core::LoopFrame::instance().addFunction(platform::Callback<>(this, &Drop::restoreDialog));
}

void Drop::restoreDialog() {
  core::LoopFrame::instance().removeFunction(platform::Callback<>(this, &Drop::restoreDialog));
  restorePending_ = false;
  auto& layers = core::Layer3DManager::getInstance();
  if (!_showState || !_dropUI || _dropUI->parent() == layers.alertLayer().get()) return;
  layers.addToAlertLayer(_dropUI, true);
}

void Drop::onYes(platform::Event&) {
  hide();
  if (!ModuleManager::getModule(ModuleName::BOTTOMMENU, false)) {
    // No home reached yet: a fresh login screen.
    auto current = ModuleManager::getCurrentModule();
    if (current && current->Name() == ModuleName::START) {
      current->destroy();
      ModuleManager::_currentModule = nullptr;
    }
    ModuleManager::switchModule(ModuleName::START);
    return;
  }
  core::Layer3DManager::getInstance().removeAlertAllChild();
  // The bar first: its show hides the text that loadInfo then sets.
  if (auto bar = std::dynamic_pointer_cast<core::ILoadingBar>(ModuleManager::getModule(ModuleName::LOADINGBAR))) {
    bar->show();
    bar->waitWithoutGiveUp();  // the reconnection waits for as long as the socket retries
    bar->loadInfo(CONNECTING);
  }
  relogin_.reset();
  relogin_.start();
  auto& link = core::net::GameNet::getinstance();
  link.onConnect.add(platform::Callback<>(this, &Drop::onConnected));
  link.connect(conf::GameConfig::HOST, conf::GameConfig::PORT);
}

void Drop::onConnected() {
  if (auto* link = core::net::GameNet::myLink()) link->onConnect.remove(platform::Callback<>(this, &Drop::onConnected));
  if (!relogin_.running()) return;
  auto alive = platform::Callback<>(this, &Drop::onReloginTimeout);  // guards the callbacks below
  start::logic::LoginLogic::getInstance().login(
      core::Global::passport, core::Global::authKey,
      [this, alive] {
        if (!alive.alive()) return;
        relogin_.reset();
        auto fight = ModuleManager::getModule(ModuleName::FIGHT, false);
        if (fight && fight->isShow()) {
          MessageManager::dispatch(fight::Fight::FIGHT_EXIT);
          if (auto hud = ModuleManager::getModule(ModuleName::BOTTOMMENU, false)) hud->show();
        }
        if (auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR)) bar->hide();
        ModuleManager::switchModule(ModuleName::HOME);
      },
      [this, alive](const std::string&) {
        if (alive.alive()) giveUp();
      });
}

void Drop::onReloginTimeout() {
  start::logic::LoginLogic::getInstance().cancel();
  giveUp();
}

void Drop::giveUp() {
  JH_TRACE("drop", "re-login gave up");
  relogin_.reset();
  if (auto* link = core::net::GameNet::myLink()) {
    link->onConnect.remove(platform::Callback<>(this, &Drop::onConnected));
    link->close();
  }
  removeListenerDrop();
  dropHud();
  if (auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR)) bar->hide();
  ModuleManager::switchModule(ModuleName::START, platform::Value::object({{"dropMsg", RELOGIN_FAILED}}));
}

void Drop::dropHud() {
  home::Home::createBottomMenu = false;
  // Looked up without creating it: only an existing HUD is destroyed.
  if (auto hud = ModuleManager::getModule(ModuleName::BOTTOMMENU, false)) hud->destroy();
}

void Drop::onNo(platform::Event&) {
  hide();
  fuben::FubenModel::getInstance().dispose();
  dropHud();
  removeListenerDrop();
  guide::resetLessonSteps();
  // A lesson's or tour's veil left on the alert layer would take every touch of the login screen.
  core::Layer3DManager::getInstance().removeAlertAllChild();
  ModuleManager::switchModule(ModuleName::START);
}

}  // namespace modules::drop
