#pragma once
// Stand-in for the advertising SDK: one connect request with an application id, a secret key,
// an option map and a callback object. It records each connect; nothing is sent anywhere.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::extensions {

// The SDK's callbacks; the app implements them all as no-ops.
class AdSdkListener {
 public:
  virtual ~AdSdkListener() = default;
  virtual void onConnectSuccess() {}
  virtual void onConnectFail(const std::string&) {}
  virtual void onEventRequest(const std::string&) {}
  virtual void onContentShow() {}
  virtual void onContentHide() {}
  virtual void onContentReady() {}
  virtual void onEventSent(const std::string&) {}
  virtual void onEventFail(const std::string&) {}
};

class AdSdk {
 public:
  // The SDK's option that collects the MAC address.
  static constexpr const char* OPTION_COLLECT_MAC = "collect_mac";

  struct Connect {
    std::string appId;
    std::string secretKey;
    std::map<std::string, std::string> options;
    std::shared_ptr<AdSdkListener> listener;
  };

  static AdSdk& instance();
  void connect(const std::string& appId, const std::string& secretKey, std::map<std::string, std::string> options,
               std::shared_ptr<AdSdkListener> listener);
  const std::vector<Connect>& connects() const { return connects_; }
  void reset() { connects_.clear(); }

 private:
  std::vector<Connect> connects_;
};

}  // namespace platform::extensions
