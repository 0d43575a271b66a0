#pragma once
// Logs an account in on the connected socket and runs the start-up data chain again, without the
// archive, the sound settings, the server fields or the badge flags. One login at a time: a second
// call replaces the first. A refused login or a step without reply calls `failed` (with the error
// text, "" for a time-out); without `failed` a time-out falls into the connection-lost dialog.
#include <functional>
#include <string>

#include "modules/start/logic/DataChain.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::start::logic {

class LoginLogic : public platform::HasLife {
 public:
  static LoginLogic& getInstance();
  // The device's push token for the login frame ("" when there is none).
  static inline std::function<std::string()> pushToken;

  void login(const std::string& passport, const std::string& authKey, std::function<void()> successCallback = {},
             std::function<void(const std::string&)> failed = {});
  void cancel();
  bool running() const { return chain_.running(); }

  // The login frame of both roads.
  static void sendLoginFrame(const std::string& passport, const std::string& authKey);
  // A refused "02001": an err and no data. The error text, or "" when the reply is a login.
  static std::string refusal(const platform::Value& reply);

 private:
  LoginLogic() = default;
  void failWith(const std::string& why);
  DataChain chain_;
  std::function<void()> success_;
  std::function<void(const std::string&)> failed_;
};

}  // namespace modules::start::logic
