#pragma once
// The connection-lost watcher "drop.Drop": while a login is in force it hears "net_close_msg" and
// puts its dialog on the alert layer. "是" reconnects and logs in again without typing (or opens a
// fresh login screen when no home was reached); "否" goes back to the login screen and stops watching.
// The re-login gives up after RELOGIN_TIMEOUT_MS: the watcher stops, the socket closes and the login
// screen opens with RELOGIN_FAILED under the argument "dropMsg".
#include <memory>

#include "core/Module.h"
#include "modules/drop/DropUI.h"
#include "platform/runtime/Timer.h"

namespace modules::drop {

class Drop : public core::Module {
 public:
  static constexpr double RELOGIN_TIMEOUT_MS = 15000;
  static constexpr const char* CONNECTING = "网络连接中...";
  static constexpr const char* RELOGIN_FAILED = "重新连接失败，请重新登录";

  Drop();
  ~Drop() override;
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;

  // Watching on; a second call adds nothing.
  static void addListenerDrop();
  static void removeListenerDrop();
  static bool watching();
  static std::shared_ptr<platform::assets::AssetManager> assetManager;

  const std::shared_ptr<DropUI>& dropUI() const { return _dropUI; }
  std::shared_ptr<core::IView> screen() const override { return _dropUI; }
  bool reconnecting() const { return relogin_.running(); }
  // The watcher module once entered; null before.
  static std::shared_ptr<Drop> instance();
  static void onNetCloseEntry(const platform::Args&);

 private:
  void showDialog();
  // Someone else emptied the alert layer while the dialog was up: it goes back on the next frame.
  void onAlertCleared();
  void restoreDialog();
  void onYes(platform::Event&);
  void onNo(platform::Event&);
  void onConnected();
  void onReloginTimeout();
  void giveUp();
  void dropHud();

  std::shared_ptr<DropUI> _dropUI;
  platform::Timer relogin_{RELOGIN_TIMEOUT_MS, 1};
  bool restorePending_ = false;
};

}  // namespace modules::drop
