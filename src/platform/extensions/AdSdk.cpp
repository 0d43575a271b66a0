#include "platform/extensions/AdSdk.h"

#include "platform/util/Trace.h"

namespace platform::extensions {

AdSdk& AdSdk::instance() {
  static AdSdk sdk;
  return sdk;
}

void AdSdk::connect(const std::string& appId, const std::string& secretKey, std::map<std::string, std::string> options,
                    std::shared_ptr<AdSdkListener> listener) {
  // The key is a secret: only the fact of the connect is traced.
  JH_TRACE("ext", "ad sdk connect, ", options.size(), " options");
  connects_.push_back({appId, secretKey, std::move(options), std::move(listener)});
}

}  // namespace platform::extensions
