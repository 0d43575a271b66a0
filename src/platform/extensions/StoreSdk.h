#pragma once
// Stand-in for the app store's account-and-payment service: initialise, read app information by
// code, sign in, pay with fifteen values. It records what it was asked; its status events are
// raised by a test (or by whoever drives it). The app key it reports for code 2 is the setting
// "store.app_key" (empty by default).
#include <string>
#include <vector>

#include "platform/net/Signal.h"
#include "platform/value/Value.h"

namespace platform::extensions {

class StoreSdk {
 public:
  // Status event kinds.
  static constexpr const char* INIT_FINISHED = "init";
  static constexpr const char* SIGN_IN = "login";
  static constexpr const char* ACCOUNT_SWITCHED = "switch";
  static constexpr const char* QUIT = "quit";
  static constexpr const char* PAYMENT = "pay";
  static constexpr int APP_INFO_APP_KEY = 2;

  struct Call {
    std::string operation;
    std::vector<Value> args;
  };

  static StoreSdk& instance();

  void initialise();
  std::string appInfo(int code);
  void signIn(bool landscape, bool transparentBackground);
  void pay(std::vector<Value> values);

  // kind, payload
  platform::net::Signal<const std::string&, const std::string&> onStatus;
  void raise(const std::string& kind, const std::string& payload = "");

  const std::vector<Call>& calls() const { return calls_; }
  int count(const std::string& operation) const;
  void reset();

 private:
  std::vector<Call> calls_;
};

}  // namespace platform::extensions
