#pragma once
// The login screen's road after the login frame: "02001" -> configuration archive behind the progress
// bar -> ("loading_complate") {2,6} -> {6,2} -> {3,2} -> {3,20} -> role creation, or home with the
// bottom HUD entered. The screen hands over here from its "02001" handler.
//
// A refused "02001" (err, no data) stops the watcher, closes the socket and hands the error back to the
// screen. A step that gets no reply in time closes the socket and raises the connection-lost dialog.
#include <functional>
#include <memory>
#include <string>

#include "modules/start/logic/ConfigArchive.h"
#include "modules/start/logic/DataChain.h"
#include "modules/start/logic/DataLoadingBar.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/texture/Texture.h"
#include "platform/value/Value.h"

namespace modules::start::logic {

class StartChain : public platform::HasLife {
 public:
  static constexpr int BAR_MAX = 35;  // table names less the unnamed first
  static constexpr double BAR_BOTTOM = 150;
  static constexpr const char* CONFIG_FAILED = "配置文件加载失败，请重试";

  struct Screen {
    platform::DisplayObjectContainer* view = nullptr;  // the bar goes here
    platform::TexturePtr barBg, barVal;                // "loading_bg", "loading_val"
    std::function<void(bool)> label;                   // "加载配置文件中..."
    std::function<void(const std::string&)> refused;   // the server's error text
    std::function<void(const std::string&, std::function<void()>)> showRetry;  // text, try again
    std::function<void(bool)> needCardBtn;
  };

  // server: the chosen ServerRecord; passport: the current account.
  StartChain(Screen screen, platform::Value server, std::string passport);
  ~StartChain();

  // The screen's "02001" handler calls this with the reply.
  void onLogin(const platform::Value& reply);

  const std::shared_ptr<DataLoadingBar>& bar() const { return bar_; }
  ConfigArchive* archive() const { return archive_.get(); }
  DataChain& chain() { return chain_; }
  bool branched() const { return branched_; }

  // Gives the socket-connect step of the screen the shared login frame and the watcher.
  static void sendLoginFrame(const std::string& passport, const std::string& authKey);

 private:
  void onLoadingComplate(const platform::Args&);
  void branch();

  Screen screen_;
  platform::Value server_;
  std::string passport_;
  platform::Value reply_;
  std::shared_ptr<DataLoadingBar> bar_;
  std::unique_ptr<ConfigArchive> archive_;
  DataChain chain_;
  bool branched_ = false;
};

// Registers the modules of this road (watcher, role creation, home and HUD places).
void registerChainModules();

}  // namespace modules::start::logic
