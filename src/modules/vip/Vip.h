#pragma once
// The VIP module ("vip.Vip"): its own asset manager with the group "Vip"; the open argument
// ({back}) goes to the screen, built on the first show.
#include <memory>

#include "core/Module.h"
#include "modules/vip/VipUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::vip {

class Vip : public core::Module {
 public:
  static constexpr const char* NAME = "vip.Vip";
  static platform::assets::AssetManager& assetManager();

  Vip();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  const VipUIPtr& view() const { return view_; }
  std::shared_ptr<core::IView> screen() const override { return view_; }

 private:
  VipUIPtr view_;
};

}  // namespace modules::vip
