#pragma once
// The login screen: server list, server chooser, account panel, passport requests and the socket
// connection to the chosen server. It is built only once "push_init_ok" has come.
#include <memory>
#include <optional>
#include <string>

#include "core/View.h"
#include "core/net/StartNet.h"
#include "data/ClientDataManager.h"
#include "modules/start/Passport.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/MessagePanel.h"
#include "modules/start/ui/ServerBox.h"
#include "modules/start/ui/ServerChooser.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Timer.h"
#include "platform/signal/Callback.h"
#include "modules/common/ButtomItem.h"
#include "platform/ui/Label.h"
#include "platform/value/Value.h"

namespace modules::start::logic {
class StartChain;
}

namespace modules::start {

class StartUI : public core::View {
 public:
  using Account = data::ClientDataManager::Account;

  static constexpr const char* WELCOME = "欢迎您 ";
  static constexpr const char* GUEST = "游客";
  static constexpr const char* FAST_REG_OK = "注册成功，请记录账号信息\n点击登陆进入游戏";
  static constexpr const char* REG_OK = "注册成功，点击确认进入游戏";
  static constexpr const char* LOADING_CONFIG = "加载配置文件中...";
  // How long the login frame waits for "02001" before the road gives up.
  static constexpr double LOGIN_WAIT_MS = 15000;
  // Set by the socket login: whether the home screen shows its card button.
  static inline bool needCardBtn = true;

  // Starts listening for "push_init_ok" and asks MessagePush for it.
  static std::shared_ptr<StartUI> create(const platform::Value& args);
  explicit StartUI(platform::Value args);
  ~StartUI() override;
  void destroy() override;

  // The shared tap handler of every button, by sname.
  void onButton(const std::string& sname);

  // For the screen's subclass and for tests.
  bool built() const { return built_; }
  const common::ButtomItemPtr& interBtn() const { return _interBtn; }
  const common::ButtomItemPtr& passportBtn() const { return _passportBtn; }
  const common::ButtomItemPtr& serverBtn() const { return _serverBtn; }
  const std::shared_ptr<platform::ui::Label>& welcomeTxt() const { return _welcomeTxt; }
  const std::shared_ptr<platform::ui::Label>& loadingConfigTxt() const { return _loadingTxt; }
  const std::string& currentAccount() const { return _passport; }
  bool enterShown() const { return _interBtn && _interBtn->parent() == this; }
  const std::shared_ptr<ServerBox>& shownServer() const { return _serverBox; }
  const platform::Value& selectedServer() const { return _selected; }
  const platform::Value& serverList() const { return _serverList; }
  const std::shared_ptr<AccountPanel>& accountPanel() const { return _panel; }
  const std::shared_ptr<ServerChooser>& chooser() const { return _chooser; }
  const std::shared_ptr<MessagePanel>& messagePanel() const { return _message; }
  const std::optional<Account>& storedAccount() const { return _stored; }
  // The "02001" reply, once the game server answered the login frame.
  const platform::Value& socketLoginReply() const { return _loginReply; }

 protected:
  virtual void init();
  virtual void validateAccount();
  virtual void loginBack(const std::string& reply);
  // After "02001": the start-up chain takes over from here.
  virtual void onSocketLogin(const platform::Value& reply);

  void showMessage(const std::string& text, const std::string& okName = "errorOk");
  // The account the socket login will name (also Global::passport).
  void setCurrent(const std::string& passport);

 private:
  void onPushInitOk(const platform::Args&);
  void onNetError(const platform::Args&);
  void on02001(const platform::Args& a);
  void onLoginWaitOver();
  void requestServerList();
  void onServerList(const std::string& text);
  void applyServer(const platform::Value& record);
  void showEnter();
  void hideEnter();
  void openPanel();
  void closePanel();
  void openChooser();
  void onServerSelect(platform::Event& e);
  void closeMessage();
  void showSuccess(const std::string& text);
  void sendPassport(PassportAct act, const std::string& passport = "", const std::string& password = "");
  void onPassportReply(PassportAct act, const std::string& text);
  void onRefusedOrFailed(const std::string& msg);
  void connectSocket();
  void onSocketConnect();
  void wire(const common::ButtomItemPtr& b);
  void showLoadingBar(bool on);

  platform::Value _args;
  bool built_ = false;
  std::optional<Account> _stored;
  std::string _passport;
  platform::Value _serverList;
  platform::Value _selected;
  std::string _updateUrl;
  bool _forcedUpdate = false;
  // Which controls still react.
  bool _enterGone = false;
  bool _serverReacts = true;
  bool _passportReacts = true;
  bool _switchReacts = true;
  // The typed account of a login in flight, stored only when the service accepts it.
  std::optional<Account> _typed;
  std::shared_ptr<core::net::StartNet::Request> _request;
  platform::Value _loginReply;
  // The road after "02001", and what its retry offer runs.
  std::unique_ptr<logic::StartChain> _chain;
  std::function<void()> _retry;
  platform::Timer _loginWait{LOGIN_WAIT_MS, 1};

  common::ButtomItemPtr _passportBtn, _interBtn, _serverBtn;
  std::shared_ptr<platform::ui::Label> _welcomeTxt, _loadingTxt;
  std::shared_ptr<ServerBox> _serverBox;
  std::shared_ptr<AccountPanel> _panel;
  std::shared_ptr<ServerChooser> _chooser;
  std::shared_ptr<MessagePanel> _message;
};

}  // namespace modules::start
