/*
 * Declares the module that owns one SideInfoUI; screen and view return null before the first show
 * and after destroy.
 */
#pragma once
// The sect's camp information page, the host's first tab.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/sideInfo/ui/SideInfoUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::sideInfo {

class SideInfo : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::SIDE_INFO;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  SideInfo();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<SideInfoUI>& view() const { return view_; }

 private:
  // Survives hide, so showing the page again brings back the same view with the camp it last drew.
  std::shared_ptr<SideInfoUI> view_;
};

}  // namespace modules::sideInfo
