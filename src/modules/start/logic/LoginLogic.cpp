/*
 * Logs an account in over the open socket, then reruns the data chain. login stores the callbacks,
 * waits for "02001" and sends the frame; an accepted reply starts chain_.run. A refusal or a
 * time-out at any step ends in failWith.
 */
#include "modules/start/logic/LoginLogic.h"

#include "com/MessagePush.h"

#include "core/net/GameNet.h"
#include "platform/util/Trace.h"

namespace modules::start::logic {

using platform::Value;

LoginLogic& LoginLogic::getInstance() {
  static LoginLogic* instance = new LoginLogic();  // lives for the whole run
  return *instance;
}

std::string LoginLogic::refusal(const Value& reply) {
  // A data object makes the reply a login even if err is set. With neither, the text is
  // "login_refused", so a refusal is never mistaken for success.
  if (reply["data"].isObject()) return "";
  const Value err = reply["err"];
  const std::string text = err.isNullish() ? std::string() : err.toText();
  return text.empty() ? "login_refused" : text;
}

void LoginLogic::sendLoginFrame(const std::string& passport, const std::string& authKey) {
  // The login frame carries the auth key: never traced.
  core::net::GameNet::getinstance().login(
      "", Value::object({{"mod", 2}, {"act", 1}, {"passport", passport}, {"auth_key", authKey}, {"tokenID", pushToken ? pushToken() : com::MessagePush::takeId}}));
}

void LoginLogic::login(const std::string& passport, const std::string& authKey, std::function<void()> successCallback,
                       std::function<void(const std::string&)> failed) {
  // Drops an earlier login's callbacks unannounced.
  chain_.cancel();
  success_ = std::move(successCallback);
  failed_ = std::move(failed);
  chain_.onWaited([this](const Value& reply) {
    const std::string why = refusal(reply);
    if (!why.empty()) {
      failWith(why);
      return;
    }
    // run() replaces the handler and the time-out callback set below, so the time-out has to be
    // passed again.
    chain_.run(
        false,
        [this] {
          applyGuide();
          // Both members are emptied before the callback runs, so it may start a new login without
          // losing that login's callbacks.
          auto done = std::move(success_);
          failed_ = nullptr;
          if (done) done();
        },
        [this] { failWith(""); });
  });
  chain_.onTimedOut([this] { failWith(""); });
  chain_.wait("02001");
  sendLoginFrame(passport, authKey);
}

void LoginLogic::cancel() {
  chain_.cancel();
  success_ = nullptr;
  failed_ = nullptr;
}

void LoginLogic::failWith(const std::string& why) {
  JH_TRACE("login", "re-login failed: ", why.empty() ? "no reply in time" : why);
  chain_.cancel();
  success_ = nullptr;
  auto failed = std::move(failed_);
  if (failed) {
    failed(why);
    return;
  }
  // Without a failed callback, a refusal ends here as well as a time-out.
  fallIntoDropDialog();
}

}  // namespace modules::start::logic
