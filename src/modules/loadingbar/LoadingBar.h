#pragma once
// The loading bar: a spinner and an optional line of text on the alert layer, shown while
// resources load or a request is pending. It is built once and lives for the whole run.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ILoadingBar.h"
#include "core/Module.h"
#include "platform/display/Image.h"
#include "platform/runtime/Timer.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Label.h"

namespace modules::loadingbar {

class LoadingBar : public core::Module, public core::ILoadingBar {
 public:
  // The spinner texture is the shared manager's "loading": the bar cannot be built before it is in.
  explicit LoadingBar(platform::TexturePtr spinner);
  ~LoadingBar() override;

  void show() override;
  void hide() override;
  void destroy() override;
  void resize() override;

  void progress(double) override {}
  void subProgress(double) override {}
  void loadInfo(const std::string& text) override;
  void setTimeout(std::int32_t ms) override;
  void showAlphaBg(bool flag) override { _isShowAlphaBg = flag; }
  void hideCircleAnim() override { _isHideCircleAnim = true; }
  void waitWithoutGiveUp() override;
  platform::ListenerList<>& timedOut() override { return _timedOut; }

  const platform::ImagePtr& spinner() const { return _loadMc; }
  const platform::ui::LabelPtr& label() const { return _loadTxt; }
  bool timeoutRunning() const { return _timer.running(); }
  double timeoutDelay() const { return _timer.delay(); }
  bool giveUpRunning() const { return _giveUp.running(); }

  static constexpr double kSpinStep = 3.14159265358979323846 / 6;

 private:
  void onSpin();
  void onTimeout();
  void onGiveUp();
  void startGiveUp();
  void onAlertCleared();

  platform::ImagePtr _loadMc;
  platform::ui::LabelPtr _loadTxt;
  platform::Timer _timer{0, 1};
  platform::Timer _timer1{50, 0};
  // The give-up of a show that has no time-out of its own.
  platform::Timer _giveUp{0, 1};
  bool _withoutGiveUp = false;
  bool _isShowAlphaBg = false;
  bool _isHideCircleAnim = false;
  platform::ListenerList<> _timedOut;
};

}  // namespace modules::loadingbar
