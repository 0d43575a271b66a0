#pragma once
// The trial tower module. Its entry waits for both the atlases and the ready data ("04090"); the
// later of the two loads the first background. Each change of screen key loads that key's
// background, dropping what is still queued, so the latest key wins.
#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "modules/activity/shared/ActivityModule.h"
#include "modules/activity/shilianta/IShiLianTa.h"
#include "modules/activity/shilianta/view/ShiLianTaUI.h"

namespace modules::common {
class Alert;
}

namespace modules::activity::shilianta {

class ShiLianTa : public shared::ActivityModule, public IShiLianTa {
 public:
  // The name of the reset alert on the alert layer: one at a time.
  static constexpr const char* RESET_ALERT = "sltResetAlert";

  static core::CustomAssetManager& assetManager();
  static void registerFactory();

  ShiLianTa();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }

  void enterGuwu() override;
  void enterFlop() override;
  void enterMap() override;

  const std::shared_ptr<ShiLianTaUI>& view() const { return view_; }
  // The current screen key ("ready", "map", "start", "fanpai"; empty before the ready data).
  std::string screenKey() const { return args_["from"].toText(); }
  // A reset that came during a tower battle and waits for the tower to show again.
  bool resetKept() const { return resetKept_; }

 protected:
  void atlasesReady() override;
  void redraw() override;

 private:
  void setKey(const std::string& key);
  void loadBackground();
  void onInit(const platform::Args& a);
  void onJoin(const platform::Args& a);
  void onState(const platform::Args& a);
  void onReset(const platform::Args& a);
  void onSwept(const platform::Args& a);
  void showResetAlert();

  std::shared_ptr<ShiLianTaUI> view_;
  std::weak_ptr<modules::common::Alert> resetAlert_;
  bool resetKept_ = false;
  core::MsgFunc onInit_, onJoin_, onState_, onReset_, onSwept_;
};

}  // namespace modules::activity::shilianta
