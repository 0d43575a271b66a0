#pragma once
// The remote-notification token of the device, and the "push_init_ok" signal the login screen
// waits for. Where the OS has no remote notifications the signal goes at once; elsewhere it goes
// when the token arrives or 500 ms after subscribing, whichever is first (a late token sends it
// a second time).
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Timer.h"

namespace com {

// The OS side of remote notifications; the app has none on a desktop, tests fake one.
class RemoteNotifications {
 public:
  virtual ~RemoteNotifications() = default;
  // Asks for alert, badge and sound; a token is handed to MessagePush::tokenArrived later.
  virtual void subscribe() = 0;
};

class MessagePush {
 public:
  MessagePush() = delete;

  static constexpr const char* PUSH_INIT_OK = "push_init_ok";
  static constexpr double FALLBACK_MS = 500;
  static inline std::string takeId;

  static void Init();
  // The token event of the OS.
  static void tokenArrived(const std::string& token);

  // The OS description read by Init (the device's by default).
  static void setOsText(std::function<std::string()> osText);
  static void setNotifications(std::shared_ptr<RemoteNotifications> n);
  static bool subscribed() { return subscribed_; }
  // A fresh run (tests).
  static void reset();

 private:
  static void fallback();
  static platform::Timer& timer();

  static inline bool subscribed_ = false;
  static inline bool tokenFlag_ = false;
};

}  // namespace com
