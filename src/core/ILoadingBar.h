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
  // Setting "ui.reply_wait_ms": how long a show with no time-out of its own waits before it gives
  // up, so that a reply that never comes cannot lock a live client for good.
  static constexpr std::int32_t REPLY_WAIT_MS = 20000;

  virtual void progress(double ratio) = 0;
  virtual void subProgress(double ratio) = 0;
  virtual void loadInfo(const std::string& text) = 0;
  virtual void setTimeout(std::int32_t ms) = 0;
  virtual void showAlphaBg(bool flag) = 0;
  virtual void hideCircleAnim() = 0;
  // The show under way waits without the give-up until the next hide (the reconnection, whose
  // wait ends only when a connection opens).
  virtual void waitWithoutGiveUp() = 0;
  // Called when a time-out hid the bar (the caller's own or the give-up; not when someone else hid
  // it first), so that a screen that also locked the HUD, veiled itself or set a guard for the
  // wait lifts that too.
  virtual platform::ListenerList<>& timedOut() = 0;
};

}  // namespace core
