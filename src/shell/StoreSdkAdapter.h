#pragma once
// The store edition's view of the store's account-and-payment SDK: the four operations it uses
// and its status events, over the platform's extension.
#include <string>

#include "platform/extensions/StoreSdk.h"
#include "platform/signal/Callback.h"

namespace shell {

struct StorePayment {
  std::string accessToken;
  std::string userId;
  std::string amount;  // in fen, whole number as text
  std::string rate = "1";
  std::string productName;
  std::string productId;
  std::string notifyUrl;
  std::string appName;
  std::string appUserName;
  std::string appUserId;
  std::string appOrderId;
  std::string extra1;
  std::string extra2;
};

class StoreSdkAdapter {
 public:
  using Status = platform::Callback<const std::string&, const std::string&>;

  static void initialise() { sdk().initialise(); }
  static std::string appKey() { return sdk().appInfo(platform::extensions::StoreSdk::APP_INFO_APP_KEY); }
  // Portrait, transparent background.
  static void signIn() { sdk().signIn(false, true); }
  // The fifteen values in the SDK's order.
  static void pay(const StorePayment& p);
  static void listen(const Status& cb) { sdk().onStatus.add(cb); }
  static void unlisten(const Status& cb) { sdk().onStatus.remove(cb); }

 private:
  static platform::extensions::StoreSdk& sdk() { return platform::extensions::StoreSdk::instance(); }
};

}  // namespace shell
