/*
 * A module that owns one page view and shares one texture store across its instances, handing the
 * view out through screen().
 */
#pragma once
// The sect's contribution exchange, the host's fourth tab.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/sideSwap/ui/SideSwapUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::sideSwap {

class SideSwap : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::SIDE_SWAP;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  SideSwap();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<SideSwapUI>& view() const { return view_; }

 private:
  // Null before the first show() and after destroy(); hide() keeps it, so the next show() puts the
  // same page back.
  std::shared_ptr<SideSwapUI> view_;
};

}  // namespace modules::sideSwap
