#pragma once
// The host of "mall.Mall": the shop screen in the common lifecycle; its own manager loads the group
// "Mall", whose marks the kit's shop rows borrow while the module is loaded.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/mall/ui/MallUI.h"

namespace modules::mall {

class Mall : public core::ScreenHost<MallUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::MALL;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Mall();
  void preResLoad(const platform::Value& args) override;
  void destroy() override;
};

}  // namespace modules::mall
