/*
 * Connects the advertising SDK and posts a signed activation form, each driven by its own one-shot
 * timer started in the constructor. Both handlers first ask for the role id: without one they
 * rewind their timer and wait again, with one they unhook themselves and make a single attempt.
 * Keys and host come from the settings, the id from the stored role record. The request object is
 * a member, so it outlives the handler that sends it.
 */
#include "com/AdAttribution.h"

#include "data/DataManager.h"
#include "platform/extensions/AdSdk.h"
#include "platform/formats/Md5.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace com {

namespace {
// One function shared by all instances, created on first use.
std::function<std::string()>& manufacturer() {
  static std::function<std::string()> f = [] { return std::string(); };
  return f;
}

std::string setting(const char* key, const char* def = "") {
  return platform::Settings::instance().getString(key, def);
}

// The role id as plain decimal text, or "" while no role is loaded.
std::string roleId() {
  const platform::Value role = data::DataManager::getData("role_data");
  if (role.isNullish()) return "";
  // Going through a 64-bit integer keeps a large id free of a decimal point or exponent.
  return std::to_string(role["id"].toInt64());
}
}  // namespace

AdAttribution::AdAttribution() {
  connectTimer_.addCompleteListener(platform::Callback<>(this, &AdAttribution::onConnectTimer));
  reportTimer_.addCompleteListener(platform::Callback<>(this, &AdAttribution::onReportTimer));
  connectTimer_.start();
  reportTimer_.start();
}

AdAttribution::~AdAttribution() = default;

void AdAttribution::setManufacturerText(std::function<std::string()> text) {
  // An empty function is replaced by one returning "", because onConnectTimer calls it unchecked
  // and calling an empty std::function throws.
  manufacturer() = text ? std::move(text) : [] { return std::string(); };
}

std::string AdAttribution::sign(const std::string& appKey, const std::string& uid, const std::string& ifa,
                                const std::string& appSecret) {
  // The parts are joined without separators, so their order matters: key "k", uid "7", ifa "i" and
  // secret "s" hash "k7i02:00:00:00:00:00s".
  return platform::md5::hex(appKey + uid + ifa + MAC + appSecret);
}

std::string AdAttribution::reportBody(const std::string& ifa, const std::string& uid, const std::string& appKey,
                                      const std::string& appSecret) {
  return "ifa=" + ifa + "&mac=" + MAC + "&uid=" + uid + "&appKey=" + appKey +
         "&sign=" + sign(appKey, uid, ifa, appSecret);
}

void AdAttribution::onConnectTimer() {
  if (roleId().empty()) {
    // The timer's single repeat is used up here; reset rewinds it so that start waits the full
    // delay again.
    connectTimer_.reset();
    connectTimer_.start();
    return;
  }
  // Unhooked before the settings are checked, so missing keys end the attempt for good.
  connectTimer_.removeCompleteListener(platform::Callback<>(this, &AdAttribution::onConnectTimer));
  const std::string appId = setting("ad.app_id"), key = setting("ad.secret_key");
  if (appId.empty() || key.empty()) return;
  std::map<std::string, std::string> options;
  // The search is case-sensitive and matches "iOS" anywhere in the text.
  if (manufacturer()().find("iOS") != std::string::npos) options[platform::extensions::AdSdk::OPTION_COLLECT_MAC] = "1";
  platform::extensions::AdSdk::instance().connect(appId, key, std::move(options),
                                                  std::make_shared<platform::extensions::AdSdkListener>());
  // Means that connect was called, not that the SDK answered.
  connected_ = true;
}

void AdAttribution::onReportTimer() {
  const std::string uid = roleId();
  if (uid.empty()) {
    reportTimer_.reset();
    reportTimer_.start();
    return;
  }
  reportTimer_.removeCompleteListener(platform::Callback<>(this, &AdAttribution::onReportTimer));
  const std::string host = setting("ad.attribution_host"), appKey = setting("ad.app_key"),
                    secret = setting("ad.app_secret"), ifa = setting("ad.ifa", DEFAULT_IFA);
  if (host.empty() || appKey.empty() || secret.empty() || ifa.empty()) return;
  http_ = std::make_unique<core::net::HttpNet>(host + ACTIVATE_PATH, "POST", "text");
  http_->addHeader("Accept", "application/json");
  // Added before sending so that no answer can arrive unheard.
  http_->onResult.add(platform::Callback<const core::net::HttpNetResult&>(this, &AdAttribution::onReportResult));
  http_->sendMsg(platform::Value(reportBody(ifa, uid, appKey, secret)));
  reported_ = true;
}

void AdAttribution::onReportResult(const core::net::HttpNetResult& r) {
  // The answer is not used; a reply that is not JSON is simply dropped.
  if (r.status) (void)platform::json::parse(r.data);
  JH_TRACE("ad", "activation report answered: ", r.status ? "ok" : "failed");
  // Only the listeners are dropped; freeing http_ here would destroy the signal that is calling
  // this method.
  http_->onResult.clear();
}

}  // namespace com
