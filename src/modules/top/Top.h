#pragma once
// The host of "top.Top": the rankings screen in the common lifecycle, its own manager loading the
// group "Top". Leaving tells the ranking tour that the screen is gone ("83003").
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/top/ui/TopUI.h"

namespace modules::top {

class Top : public core::ScreenHost<TopUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::TOP;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Top();
  void preResLoad(const platform::Value& args) override;
  void destroy() override;

 private:
  bool opened_ = false;
};

}  // namespace modules::top
