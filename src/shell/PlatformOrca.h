#pragma once
// The store edition's sign-in and payment bridge. Sign-in: SDK init -> app key -> SDK sign-in ->
// the sign-in code is traded for an access token (step "one") -> the store user is queried (step
// "two") -> the init callback. An account switch restarts at the token request. Failed token and
// user requests are retried after a pause that doubles each time (1 s up to 30 s). The store host
// is a setting ("game.store_account_host"/"game.store_account_port"); its addresses carry the
// access token and the app key and are never traced.
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"
#include "platform/runtime/Timer.h"
#include "platform/signal/Callback.h"
#include "shell/UserInfo.h"

namespace shell {

class PlatformOrca : public platform::HasLife {
 public:
  static constexpr const char* SERVER_LIST = "/Orca/serverList.php";
  static constexpr const char* PASSPORT_LOGIN = "/Orca/login.php";
  static constexpr const char* APP_SERVER_URL_GET_TOKEN = "/Orca/token.php?act=get_token_by_code&debug=1&code=";
  static constexpr const char* APP_SERVER_URL_GET_USER = "/Orca/login.php?act=get_user&debug=1&token=";
  static constexpr const char* PAY_NOTICE = "/Orca/pay_notice.php";
  static constexpr const char* AppName = "云岫剑主";
  static constexpr const char* LOADING_USER = "正在请求用户信息...";
  static constexpr double RETRY_FIRST_MS = 1000;
  static constexpr double RETRY_MAX_MS = 30000;

  static PlatformOrca& getInstance();
  // "http://host:port" of the store account service.
  static std::string host();

  void init(std::function<void()> callback);
  // price in yuan; id and name: the product's pid.
  void pay(double price, const std::string& id, const std::string& name);
  // 19.9 -> "1990": rounded to whole fen, never a product of binary fractions.
  static std::string amountInFen(double price);

  UserInfo userInfo;
  const std::string& step() const { return step_; }
  const std::string& appKey() const { return appKey_; }
  const std::string& code() const { return code_; }
  // The loading indicator (shown with a text, or hidden); the loading bar module by default.
  static inline std::function<void(bool, const std::string&)> loadingHook;
  // A fresh run (tests).
  void reset();

 private:
  PlatformOrca() = default;
  void onStatus(const std::string& kind, const std::string& payload);
  void onSignIn(const std::string& payload);
  void getHttpAccessToken();
  void getVelumUserInfo();
  void get(const std::string& url);
  void onComplete();
  void onIoError(const std::string& why);
  void retry();
  void onRetryTimer();
  static void loading(bool on, const std::string& text = "");

  std::string appKey_, code_, step_;
  std::function<void()> callback_;
  std::unique_ptr<platform::net::HttpRequest> request_;
  // The request replaced while it may still be emitting its own event.
  std::unique_ptr<platform::net::HttpRequest> previous_;
  platform::Timer retryTimer_{RETRY_FIRST_MS, 1};
  double nextPauseMs_ = RETRY_FIRST_MS;
};

}  // namespace shell
