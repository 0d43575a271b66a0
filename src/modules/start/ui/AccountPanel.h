#pragma once
// The account panel ("loginBox"): the shown server's name, the account and password inputs, the
// mode switch, and in login mode quick registration and login, in registration mode register.
#include <memory>
#include <optional>
#include <string>

#include "data/ClientDataManager.h"
#include "modules/start/ui/PromptInput.h"
#include "platform/display/DisplayObjectContainer.h"
#include "modules/common/ButtomItem.h"

namespace modules::start {

class AccountPanel : public platform::Sprite {
 public:
  enum class Mode { Login, Register };
  static constexpr double W = 560;
  static constexpr double H = 480;
  static constexpr const char* ACCOUNT_PROMPT = "请输入账号";
  static constexpr const char* PASSWORD_PROMPT = "请输入密码";

  AccountPanel(const std::string& serverName, const std::optional<data::ClientDataManager::Account>& stored);

  Mode mode() const { return mode_; }
  // The mode switch: to registration empties both inputs to their prompts; back to login
  // refills them from the stored account when there is one.
  void switchMode(const std::optional<data::ClientDataManager::Account>& stored);
  void fill(const data::ClientDataManager::Account& a, bool unmaskedPassword);

  const std::shared_ptr<PromptInput>& account() const { return account_; }
  const std::shared_ptr<PromptInput>& password() const { return password_; }
  const common::ButtomItemPtr& modeSwitch() const { return switch_; }
  const common::ButtomItemPtr& fastButton() const { return fast_; }
  const common::ButtomItemPtr& loginButton() const { return login_; }
  const common::ButtomItemPtr& regButton() const { return reg_; }

 private:
  Mode mode_ = Mode::Login;
  std::shared_ptr<PromptInput> account_, password_;
  common::ButtomItemPtr switch_, fast_, login_, reg_;
};

}  // namespace modules::start
