#pragma once
// The store edition's document class: the recharge and card screens point at the store's own
// modules, a splash covers the start, its own login module opens, and the usage-analytics
// service runs (paused while the app is in the background).
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "shell/AppShell.h"

namespace shell {

class AndroidOrca : public AppShell {
 public:
  // Setting of the analytics app key (24 hexadecimal characters) and the channel it reports.
  static constexpr const char* kAnalyticsKeySetting = "analytics.app_key";
  static constexpr const char* kAnalyticsKeyDefault = "000000000000000000000000";
  static constexpr const char* kChannel = "Orca";

  static std::unique_ptr<AndroidOrca> create();
  ~AndroidOrca() override;

  const platform::DisplayObjectPtr& splashScreen() const { return splashScreen_; }
  bool restoresGpuContext() const { return restoreGpu_; }

 private:
  AndroidOrca() : AppShell(Edition::Store) {}
  void analyticsStatusHandler(const std::string& code);
  std::string loginModule() const override;
  void beforeGpuStage() override;
  void afterSpinnerRequested() override;
  void afterFightRequested() override;
  void afterDeactivate() override;
  void afterActivate() override;

  platform::DisplayObjectPtr splashScreen_;
  bool restoreGpu_ = false;
};

}  // namespace shell
