/*
 * Settles each Init in one of two ways: an OS text without remote notifications gets the signal at
 * once, any other leads to a subscription and a one-shot timer. From there the signal comes from
 * the token or from the timer. subscribed_ stops a second subscription, and tokenFlag_ keeps the
 * timer silent once a token is in.
 */
#include "com/MessagePush.h"

#include "core/MessageManager.h"
#include "platform/device/Device.h"
#include "platform/util/Trace.h"

namespace com {

namespace {
std::function<std::string()>& osTextFn() {
  static std::function<std::string()> f;
  return f;
}
std::shared_ptr<RemoteNotifications>& notifications() {
  static std::shared_ptr<RemoteNotifications> n;
  return n;
}
bool hasRemoteNotifications(const std::string& os) {
  return os.find("Mac") != std::string::npos || os.find("iPhone") != std::string::npos;
}
}  // namespace

// Made on first use and never deleted, so no destructor runs for it at program exit.
platform::Timer& MessagePush::timer() {
  static platform::Timer* t = [] {
    auto* made = new platform::Timer(FALLBACK_MS, 1);
    made->addTickListener(platform::Callback<>(&MessagePush::fallback));
    return made;
  }();
  return *t;
}

void MessagePush::Init() {
  const std::string os = osTextFn() ? osTextFn()() : platform::device::Device::osVersion();
  // A repeated Init on a subscribed device is answered at once too, even while its token is still
  // pending.
  if (!hasRemoteNotifications(os) || subscribed_) {
    core::MessageManager::dispatch(PUSH_INIT_OK);
    return;
  }
  subscribed_ = true;
  if (notifications()) notifications()->subscribe();
  // Resetting first makes the wait start from zero.
  timer().reset();
  timer().start();
}

void MessagePush::fallback() {
  if (tokenFlag_) return;
  JH_TRACE("push", "no token after ", FALLBACK_MS, " ms");
  core::MessageManager::dispatch(PUSH_INIT_OK);
}

void MessagePush::tokenArrived(const std::string& token) {
  tokenFlag_ = true;
  takeId = token;
  JH_TRACE("push", "token arrived");
  core::MessageManager::dispatch(PUSH_INIT_OK);
}

void MessagePush::setOsText(std::function<std::string()> osText) { osTextFn() = std::move(osText); }
void MessagePush::setNotifications(std::shared_ptr<RemoteNotifications> n) { notifications() = std::move(n); }

void MessagePush::reset() {
  timer().reset();
  subscribed_ = false;
  tokenFlag_ = false;
  takeId.clear();
  osTextFn() = nullptr;
  notifications().reset();
}

}  // namespace com
