/*
 * Each request on the shared instance is appended to one call log, and count() reads that log back
 * by operation name. No request raises a status event itself: whoever drives the store must call
 * raise().
 */
#include "platform/extensions/StoreSdk.h"

#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace platform::extensions {

StoreSdk& StoreSdk::instance() {
  static StoreSdk sdk;
  return sdk;
}

void StoreSdk::initialise() {
  JH_TRACE("ext", "store sdk initialise");
  calls_.push_back({"initialise", {}});
}

std::string StoreSdk::appInfo(int code) {
  calls_.push_back({"appInfo", {Value(code)}});
  // The request is already logged, even for a code that gets no answer.
  if (code != APP_INFO_APP_KEY) return "";
  return Settings::instance().getString("store.app_key", "");
}

void StoreSdk::signIn(bool landscape, bool transparentBackground) {
  JH_TRACE("ext", "store sdk sign in");
  calls_.push_back({"signIn", {Value(landscape), Value(transparentBackground)}});
}

void StoreSdk::pay(std::vector<Value> values) {
  // The values carry the access token: never traced.
  JH_TRACE("ext", "store sdk pay, ", values.size(), " values");
  // The size is traced before this line because the move gives the values away.
  calls_.push_back({"pay", std::move(values)});
}

void StoreSdk::raise(const std::string& kind, const std::string& payload) { onStatus.emit(kind, payload); }

int StoreSdk::count(const std::string& operation) const {
  int n = 0;
  for (const auto& c : calls_) n += c.operation == operation;
  return n;
}

void StoreSdk::reset() {
  calls_.clear();
  onStatus.clear();
}

}  // namespace platform::extensions
