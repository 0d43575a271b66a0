/*
 * Builds the buttons of both modes once and afterwards only shows, hides or re-images them, so the
 * owner can wire them a single time. The switch's sname names the mode it leads to, "panelReg" in
 * login mode and "panelLogin" in registration mode, and switchMode changes it together with mode_.
 */
#include "modules/start/ui/AccountPanel.h"

#include "modules/start/ui/StartWidgets.h"

namespace modules::start {

AccountPanel::AccountPanel(const std::string& serverName,
                           const std::optional<data::ClientDataManager::Account>& stored) {
  setName("accountPanel");
  addChild(picture("loginBox", W, H));
  addChild(label(0, 30, 30, serverName, "center", W));
  account_ = std::make_shared<PromptInput>(ACCOUNT_PROMPT, false, 300, 50);
  account_->setPosition(70, 110);
  password_ = std::make_shared<PromptInput>(PASSWORD_PROMPT, true, 300, 50);
  password_->setPosition(70, 200);
  addChild(account_);
  addChild(password_);
  switch_ = imageButton("panelReg", "panelReg", 460, 135, 120, 60);
  fast_ = imageButton("fast", "fastBtn", 160, 360, 180, 70);
  login_ = imageButton("login", "loginBtn", 400, 360, 180, 70);
  reg_ = imageButton("reg", "regBtn", 280, 360, 180, 70);
  addChild(switch_);
  addChild(fast_);
  addChild(login_);
  addChild(reg_);
  // Hidden to match the initial login mode. It sits midway between the two buttons it replaces:
  // (160 + 400) / 2 = 280.
  reg_->setVisible(false);
  if (stored) fill(*stored, false);
}

void AccountPanel::fill(const data::ClientDataManager::Account& a, bool unmaskedPassword) {
  account_->fill(a.passport);
  password_->fill(a.password, unmaskedPassword);
}

// Going back to login without a stored account leaves the inputs as they are, so what was typed
// for registration stays.
void AccountPanel::switchMode(const std::optional<data::ClientDataManager::Account>& stored) {
  if (mode_ == Mode::Login) {
    mode_ = Mode::Register;
    changeImg(switch_, "panelLogin", 120, 60);
    switch_->setName("panelLogin");
    switch_->sname = "panelLogin";
    fast_->setVisible(false);
    login_->setVisible(false);
    reg_->setVisible(true);
    account_->showPrompt();
    password_->showPrompt();
    return;
  }
  mode_ = Mode::Login;
  changeImg(switch_, "panelReg", 120, 60);
  switch_->setName("panelReg");
  switch_->sname = "panelReg";
  fast_->setVisible(true);
  login_->setVisible(true);
  reg_->setVisible(false);
  if (stored) fill(*stored, false);
}

}  // namespace modules::start
