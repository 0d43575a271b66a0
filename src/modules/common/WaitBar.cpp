/*
 * Reaches the loading bar through the module registry and tolerates its absence: with no module,
 * showing and hiding do nothing.
 */
#include "modules/common/WaitBar.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::common {

core::ILoadingBar* waitBar(bool make) {
  return dynamic_cast<core::ILoadingBar*>(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, make).get());
}

void loadingBar(bool on) {
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, on)) on ? bar->show() : bar->hide();
}

void showQuietWaitBar(std::int32_t timeoutMs) {
  auto* bar = waitBar();
  if (!bar) return;
  // The look is settled before the bar is shown; a time-out of 0 or less sets none here.
  bar->hideCircleAnim();
  bar->showAlphaBg(false);
  bar->show();
  if (timeoutMs > 0) bar->setTimeout(timeoutMs);
}

}  // namespace modules::common
