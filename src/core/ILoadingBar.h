#pragma once
// The loading bar's operations beyond those of a module.
#include <cstdint>
#include <string>

#include "core/IModule.h"
#include "platform/runtime/ListenerList.h"

namespace core {

class ILoadingBar : public virtual IModule {
 public:
  // The give-up of a wait for a request that only pushes and change events answer: a refusal
  // brings no reply, and without it the bar would stay up for good.
  static constexpr std::int32_t PUSH_WAIT_MS = 15000;

  virtual void progress(double ratio) = 0;
  virtual void subProgress(double ratio) = 0;
  virtual void loadInfo(const std::string& text) = 0;
  virtual void setTimeout(std::int32_t ms) = 0;
  virtual void showAlphaBg(bool flag) = 0;
  virtual void hideCircleAnim() = 0;
  // Called when the time-out hid the bar (not when someone else hid it first), so that a screen
  // that also locked the HUD or veiled itself for the wait lifts that too.
  virtual platform::ListenerList<>& timedOut() = 0;
};

}  // namespace core
