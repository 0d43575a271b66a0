#pragma once
// The home module: the hub screen. It shows the HUD once per login, and starts the first lesson
// and the arena lesson while their slots are due. It waits for the shared compressed textures
// before it shows.
#include <memory>

#include "core/MessageManager.h"
#include "core/Module.h"
#include "modules/guide/Guide01.h"
#include "modules/home/HomeUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::home {

class Home : public core::Module {
 public:
  // While false, the next showing shows the bottom HUD.
  static inline bool createBottomMenu = false;
  static platform::assets::AssetManager& assetManager();

  Home();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  const std::shared_ptr<HomeUI>& view() const { return view_; }
  std::shared_ptr<core::IView> screen() const override { return view_; }
  // The home dialogue while slot 0 is pending, or null.
  const std::shared_ptr<guide::Guide01>& guide01() const { return guide01_; }

 protected:
  void resLoadCallback(double ratio) override;

 private:
  void onSharedReady(const platform::Args& args);
  std::shared_ptr<HomeUI> view_;
  std::shared_ptr<guide::Guide01> guide01_;
  core::MsgFunc onReady_;
  bool waitingShared_ = false;
};

}  // namespace modules::home
