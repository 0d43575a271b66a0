#pragma once
// The advertising attribution of one login: the SDK connect 60 s and the signed activation
// report 180 s after construction, each checked again every 60 s / 180 s while no role is
// loaded, each done once. The keys are settings, empty by default; while the SDK's are empty
// there is no connect, while the attribution service's are empty there is no report.
//   ad.app_id, ad.secret_key            the advertising SDK's application id and secret key
//   ad.attribution_host                 scheme and host of the attribution service
//   ad.app_key, ad.app_secret, ad.ifa   what the report sends and signs
#include <functional>
#include <memory>
#include <string>

#include "core/net/HttpNet.h"
#include "platform/runtime/Timer.h"
#include "platform/signal/Callback.h"

namespace com {

class AdAttribution : public platform::HasLife {
 public:
  static constexpr double CONNECT_DELAY_MS = 60000;
  static constexpr double REPORT_DELAY_MS = 180000;
  static constexpr const char* ACTIVATE_PATH = "/api/ad/activate";
  static constexpr const char* MAC = "02:00:00:00:00:00";
  static constexpr const char* DEFAULT_IFA = "00000000-0000-0000-0000-000000000000";

  AdAttribution();
  virtual ~AdAttribution();
  AdAttribution(const AdAttribution&) = delete;
  AdAttribution& operator=(const AdAttribution&) = delete;

  // md5hex(appKey + uid + ifa + mac + appSecret).
  static std::string sign(const std::string& appKey, const std::string& uid, const std::string& ifa,
                          const std::string& appSecret);
  // The form body, fields in the order the service reads them.
  static std::string reportBody(const std::string& ifa, const std::string& uid, const std::string& appKey,
                                const std::string& appSecret);
  // The device's manufacturer text (empty on a desktop); tests set one.
  static void setManufacturerText(std::function<std::string()> text);

  bool connected() const { return connected_; }
  bool reported() const { return reported_; }

 private:
  void onConnectTimer();
  void onReportTimer();
  void onReportResult(const core::net::HttpNetResult& r);

  platform::Timer connectTimer_{CONNECT_DELAY_MS, 1};
  platform::Timer reportTimer_{REPORT_DELAY_MS, 1};
  std::unique_ptr<core::net::HttpNet> http_;
  bool connected_ = false;
  bool reported_ = false;
};

}  // namespace com
