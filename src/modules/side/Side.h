#pragma once
// The sect screen: the camp choice for a player without a camp, else four tabs over one page.
// Its asset manager also serves the sect pages and the disciple status page, which only ever
// open inside it.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/side/ui/SideUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::side {

class Side : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::SIDE;
  static platform::assets::AssetManager& assetManager();
  // The factory, and the lobby's hooks into the view of the registered host.
  static void registerFactory();
  // The view of the registered host; none while there is no host or it is not shown yet.
  static std::shared_ptr<SideUI> currentView();

  Side();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return _sideUI; }

  std::shared_ptr<SideUI> _sideUI;
};

}  // namespace modules::side
