#pragma once
// The store edition's login screen: the title screen and server choice of the login screen,
// without passport button and welcome text; the enter button stays invisible until the store
// sign-in has answered, and entering logs the store user in with the store account service.
#include <memory>
#include <string>

#include "modules/start/ui/StartUI.h"

namespace modules::qvstart {

class QVStartUI : public modules::start::StartUI {
 public:
  // Builds itself once "push_init_ok" has come, as the login screen does.
  static std::shared_ptr<QVStartUI> create(const platform::Value& args);
  explicit QVStartUI(platform::Value args);
  ~QVStartUI() override;

  // The store-login request in flight (tests).
  bool signedIn() const { return signedIn_; }

 protected:
  void init() override;
  void validateAccount() override;
  void loginBack(const std::string& reply) override;

 private:
  void onPushReady(const platform::Args&);
  void onSignedIn();

  bool signedIn_ = false;
  std::string storeUserId_;
  std::shared_ptr<core::net::StartNet::Request> authRequest_;
};

}  // namespace modules::qvstart
