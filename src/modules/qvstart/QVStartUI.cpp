/*
 * Drives the store login from push setup to account reply. The screen is built when the push-ready
 * message arrives, and building it starts the platform sign-in, whose answer reveals the enter
 * button. validateAccount() then copies the platform's user id and sends it to the account
 * service, and loginBack() passes the reply to the base screen. The id kept in storeUserId_ ties
 * the request to the passport stored at the end.
 */
#include "modules/qvstart/QVStartUI.h"

#include "modules/start/Passport.h"

#include "com/MessagePush.h"
#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "platform/net/UrlEncode.h"
#include "platform/value/Json.h"
#include "shell/PlatformOrca.h"

namespace modules::qvstart {

using core::MessageManager;
using shell::PlatformOrca;

std::shared_ptr<QVStartUI> QVStartUI::create(const platform::Value& args) {
  auto ui = std::make_shared<QVStartUI>(args);
  // Listening starts before Init(), so a ready message sent from within it is not missed. The
  // listener holds a raw pointer, which is why the destructor must remove it.
  MessageManager::addListener(com::MessagePush::PUSH_INIT_OK, core::MsgFunc(ui.get(), &QVStartUI::onPushReady));
  com::MessagePush::Init();
  return ui;
}

QVStartUI::QVStartUI(platform::Value args) : StartUI(std::move(args)) {
  conf::GameConfig::SERVER_LIST = conf::GameConfig::storeServerList();
}

QVStartUI::~QVStartUI() {
  MessageManager::removeListener(com::MessagePush::PUSH_INIT_OK, core::MsgFunc(this, &QVStartUI::onPushReady));
}

void QVStartUI::onPushReady(const platform::Args&) {
  MessageManager::removeListener(com::MessagePush::PUSH_INIT_OK, core::MsgFunc(this, &QVStartUI::onPushReady));
  // A screen that is already built must not be built twice.
  if (!built()) init();
}

void QVStartUI::init() {
  StartUI::init();
  interBtn()->setVisible(false);
  // Out of the display list, the passport button can no longer be tapped.
  if (welcomeTxt()) welcomeTxt()->removeFromParent();
  if (passportBtn()) passportBtn()->removeFromParent();
  // The weak pointer lets a sign-in answer that comes after the screen is gone fall through.
  PlatformOrca::getInstance().init(
      [w = std::weak_ptr<QVStartUI>(std::static_pointer_cast<QVStartUI>(shared_from_this()))] {
        if (auto ui = w.lock()) ui->onSignedIn();
      });
}

void QVStartUI::onSignedIn() {
  signedIn_ = true;
  if (interBtn()) interBtn()->setVisible(true);
}

void QVStartUI::validateAccount() {
  storeUserId_ = PlatformOrca::getInstance().userInfo.velumUserId;
  // Without a store user nothing is sent, and the loading bar stays down.
  if (storeUserId_.empty()) return;
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  // The address carries the store user id; StartNet traces none.
  auto req = core::net::StartNet::getinstance().load(
      PlatformOrca::host() + PlatformOrca::PASSPORT_LOGIN + "?act=auth&id=" + platform::net::percentEncode(storeUserId_),
      "GET");
  authRequest_ = req;
  // The callback holds the request weakly, so the request does not own itself. A reply whose
  // request is no longer authRequest_ is dropped.
  req->onComplete.add(platform::Callback<>::bound(this, "storeAuth", [this, w = std::weak_ptr(req)] {
    auto r = w.lock();
    if (!r || r != authRequest_) return;
    authRequest_.reset();
    // An accepted store login names the store user in the socket login.
    if (start::readPassportReply(start::PassportAct::Login, r->data()).kind == start::PassportReply::Kind::Ok)
      setCurrent(storeUserId_);
    loginBack(r->data());
  }));
}

void QVStartUI::loginBack(const std::string& reply) {
  StartUI::loginBack(reply);
  auto parsed = platform::json::parse(reply);
  // A missing or null "err" is what counts as acceptance here.
  if (parsed.ok && parsed.value.isObject() && parsed.value["err"].isNullish()) core::Global::passport = storeUserId_;
}

}  // namespace modules::qvstart
