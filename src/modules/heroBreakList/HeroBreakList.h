#pragma once
// The breakthrough list page of the temple. It hosts one child page, the breakthrough page, and
// hears "child_mod_close" itself from its show on, so that (the bus calling the newest listener
// first) it closes its child before the temple closes the list.
#include <memory>

#include "core/MessageManager.h"
#include "core/Module.h"
#include "modules/heroBreakList/ui/HeroBreakListUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::heroBreakList {

class HeroBreakList : public core::Module {
 public:
  static platform::assets::AssetManager& assetManager();
  // The factory, and the role page's link that sets the list's child page.
  static void registerFactory();
  static std::shared_ptr<HeroBreakList> current();

  HeroBreakList();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return _heroBreakListUI; }

  std::shared_ptr<HeroBreakListUI> _heroBreakListUI;

 private:
  void onChildClose(const platform::Args& args);
  core::MsgFunc onChildClose_;
  bool listening_ = false;
};

}  // namespace modules::heroBreakList
