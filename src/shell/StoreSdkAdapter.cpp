/*
 * Flattens the payment record into the SDK's positional list: two fixed flags, then the thirteen
 * text fields, whose order must not change.
 */
#include "shell/StoreSdkAdapter.h"

namespace shell {

void StoreSdkAdapter::pay(const StorePayment& p) {
  using platform::Value;
  sdk().pay({Value(false), Value(true), Value(p.accessToken), Value(p.userId), Value(p.amount), Value(p.rate),
             Value(p.productName), Value(p.productId), Value(p.notifyUrl), Value(p.appName), Value(p.appUserName),
             Value(p.appUserId), Value(p.appOrderId), Value(p.extra1), Value(p.extra2)});
}

}  // namespace shell
