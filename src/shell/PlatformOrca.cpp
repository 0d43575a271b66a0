/*
 * Carries a store sign-in from SDK events through two HTTP requests to the game's callback, and
 * builds payment orders from the result. step_ names the request in progress: the completion
 * handler uses it to decide which fields to read and what follows, and the retry timer uses it to
 * repeat that same request. The code and app key must be set before the first request, the access
 * token before the second. An empty step_ means no request is due.
 */
#include "shell/PlatformOrca.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ILoadingBar.h"
#include "data/DataManager.h"
#include "platform/device/Device.h"
#include "platform/net/UrlEncode.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"
#include "shell/StoreSdkAdapter.h"

namespace shell {

using platform::Value;
using Status = StoreSdkAdapter::Status;

PlatformOrca& PlatformOrca::getInstance() {
  // Never deleted, so its timer and requests are not torn down during static destruction at exit.
  static PlatformOrca* instance = new PlatformOrca();  // lives for the run
  return *instance;
}

std::string PlatformOrca::host() {
  auto& s = platform::Settings::instance();
  return "http://" + s.getString("game.store_account_host", "127.0.0.1") + ":" +
         std::to_string(s.getInt("game.store_account_port", 8888));
}

void PlatformOrca::loading(bool on, const std::string& text) {
  if (loadingHook) {
    loadingHook(on, text);
    return;
  }
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR);
  if (!bar) return;
  if (!on) {
    bar->hide();
    return;
  }
  bar->show();
  if (auto* lb = dynamic_cast<core::ILoadingBar*>(bar.get()); lb && !text.empty()) lb->loadInfo(text);
}

void PlatformOrca::init(std::function<void()> callback) {
  callback_ = std::move(callback);
  loading(true);
  userInfo = UserInfo{};
  // Listening comes first, so an event raised while initialise runs is not missed.
  StoreSdkAdapter::listen(Status(this, &PlatformOrca::onStatus));
  StoreSdkAdapter::initialise();
}

void PlatformOrca::onStatus(const std::string& kind, const std::string& payload) {
  using Sdk = platform::extensions::StoreSdk;
  if (kind == Sdk::INIT_FINISHED) {
    appKey_ = StoreSdkAdapter::appKey();
    loading(false);
    StoreSdkAdapter::signIn();
  } else if (kind == Sdk::SIGN_IN || kind == Sdk::ACCOUNT_SWITCHED) {
    onSignIn(payload);
  } else if (kind == Sdk::QUIT) {
    platform::device::Device::exitApp();
  }
  // Payment results reach the game through the server's push.
}

// Expects JSON such as {"data":{"code":"1001"}}. An empty payload, unreadable JSON and a missing
// or empty code all lead back to the SDK's sign-in, with code_ left as it was.
void PlatformOrca::onSignIn(const std::string& payload) {
  if (payload.empty()) {
    StoreSdkAdapter::signIn();
    return;
  }
  auto parsed = platform::json::parse(payload);
  const Value code = parsed.ok ? parsed.value["data"]["code"] : Value();
  if (code.isNullish() || code.toText().empty()) {
    // Nothing to trade for a token: the player signs in again.
    JH_TRACE("store", "sign-in result without a code");
    StoreSdkAdapter::signIn();
    return;
  }
  code_ = code.toText();
  // A new code starts with the short pause, whatever earlier failures had raised it to.
  nextPauseMs_ = RETRY_FIRST_MS;
  retryTimer_.reset();
  getHttpAccessToken();
}

void PlatformOrca::getHttpAccessToken() {
  loading(true, LOADING_USER);
  step_ = "one";
  get(host() + APP_SERVER_URL_GET_TOKEN + platform::net::percentEncode(code_) + "&appkey=" +
      platform::net::percentEncode(appKey_));
}

void PlatformOrca::getVelumUserInfo() {
  step_ = "two";
  get(host() + APP_SERVER_URL_GET_USER + platform::net::percentEncode(userInfo.accessToken) + "&appkey=" +
      platform::net::percentEncode(appKey_));
}

void PlatformOrca::get(const std::string& url) {
  // A new request object each time: the old one may still be finishing its own event.
  previous_ = std::move(request_);
  request_ = std::make_unique<platform::net::HttpRequest>();
  request_->setUrl(url);
  request_->setMethod("GET");
  request_->onComplete.add(platform::Callback<>(this, &PlatformOrca::onComplete));
  request_->onIoError.add(platform::Callback<const std::string&>(this, &PlatformOrca::onIoError));
  JH_TRACE("store", "request of step ", step_);
  if (!request_->load()) retry();
}

void PlatformOrca::onComplete() {
  auto parsed = platform::json::parse(request_ ? request_->data() : std::string());
  const Value& v = parsed.value;
  // isObject is tested before the status is looked up. A readable answer whose status is not ok is
  // retried like a failed transfer: the same step again, not the whole sign-in.
  if (!parsed.ok || !v.isObject() || v["status"].toText() != "ok") {
    JH_TRACE("store", "step ", step_, " refused or unreadable");
    retry();
    return;
  }
  nextPauseMs_ = RETRY_FIRST_MS;
  auto text = [&](const char* k) { return v[k].isNullish() ? std::string() : v[k].toText(); };
  if (step_ == "one") {
    userInfo.accessToken = text("access_token");
    userInfo.refreshToken = text("refresh_token");
    userInfo.expiresIn = text("expires_in");
    getVelumUserInfo();
  } else if (step_ == "two") {
    userInfo.velumUserId = text("id");
    userInfo.velumUserName = text("name");
    userInfo.velumUserAvatar = text("avatar");
    // Cleared before the callback, so a retry timer firing later finds no step to repeat.
    // callback_ itself is kept: an account switch runs both steps again and calls it again.
    step_.clear();
    loading(false);
    if (callback_) callback_();
  }
}

void PlatformOrca::onIoError(const std::string&) {
  JH_TRACE("store", "step ", step_, " failed");
  retry();
}

void PlatformOrca::retry() {
  retryTimer_.reset();
  retryTimer_.setDelay(nextPauseMs_);
  retryTimer_.addCompleteListener(platform::Callback<>(this, &PlatformOrca::onRetryTimer));
  retryTimer_.start();
  // Doubled after the timer took the current value: pauses run 1000, 2000, 4000, 8000, 16000, then
  // 30000, as 32000 is capped.
  nextPauseMs_ = std::min(nextPauseMs_ * 2, RETRY_MAX_MS);
}

void PlatformOrca::onRetryTimer() {
  if (step_ == "one")
    getHttpAccessToken();
  else if (step_ == "two")
    getVelumUserInfo();
}

std::string PlatformOrca::amountInFen(double price) {
  // Rejects NaN and infinity too; the upper bound keeps the text to 16 characters, well inside
  // buf.
  if (!std::isfinite(price) || price <= 0 || price > 1e12) return "0";
  // The price printed to two decimals is the amount in fen with a point in it.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", price);
  std::string fen;
  for (const char* c = buf; *c; ++c)
    if (*c != '.') fen += *c;
  // Leading zeros go: 0.05 prints as 0.05, becomes 005 and returns 5, while 0.001 becomes 000 and
  // returns 0.
  const auto first = fen.find_first_not_of('0');
  return first == std::string::npos ? "0" : fen.substr(first);
}

// Token and user id come from the finished sign-in, so this belongs after the init callback.
void PlatformOrca::pay(double price, const std::string& id, const std::string& name) {
  const Value role = data::DataManager::getData("role_data");
  StorePayment p;
  p.accessToken = userInfo.accessToken;
  p.userId = userInfo.velumUserId;
  p.amount = amountInFen(price);
  p.productName = name;
  p.productId = id;
  p.notifyUrl = host() + PAY_NOTICE;
  p.appName = AppName;
  p.appUserName = role["user_name"].isNullish() ? "" : role["user_name"].toText();
  p.appUserId = role["id"].isNullish() ? "" : std::to_string(role["id"].toInt64());
  p.extra1 = core::Global::serverId;
  StoreSdkAdapter::pay(p);
}

void PlatformOrca::reset() {
  // The listener is named by the same object and method as in init. loadingHook is static and
  // stays set.
  StoreSdkAdapter::unlisten(Status(this, &PlatformOrca::onStatus));
  request_.reset();
  previous_.reset();
  retryTimer_.reset();
  nextPauseMs_ = RETRY_FIRST_MS;
  appKey_.clear();
  code_.clear();
  step_.clear();
  callback_ = nullptr;
  userInfo = UserInfo{};
}

}  // namespace shell
