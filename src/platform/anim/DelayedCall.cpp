#include "platform/anim/DelayedCall.h"

#include <memory>

namespace platform {
namespace {
// Frame times summed in floating point fall a hair short of the delay they add up to.
constexpr double kEpsilon = 1e-9;
}  // namespace

DelayedCall::DelayedCall(const Callback<>& cb, double delaySeconds) { reset(cb, delaySeconds); }

DelayedCall::DelayedCall(const Callback<const Args&>& cb, double delaySeconds, Args args) {
  reset(cb, delaySeconds, std::move(args));
}

void DelayedCall::setDelay(double s) {
  total_ = s > 0 ? s : 0.0;
  current_ = 0.0;
  repeatCount_ = 1;
  complete_ = false;
}

void DelayedCall::reset(const Callback<>& cb, double delaySeconds) {
  setDelay(delaySeconds);
  call_ = [cb] { cb(); };
}

void DelayedCall::reset(const Callback<const Args&>& cb, double delaySeconds, Args args) {
  setDelay(delaySeconds);
  call_ = [cb, a = std::move(args)] { cb(a); };
}

void DelayedCall::advanceTime(double seconds) {
  if (complete_ || !(seconds >= 0)) return;
  current_ += seconds;
  if (current_ < total_ - kEpsilon) return;
  // Keep the callable alive through the call: it may reset this object.
  std::function<void()> call = call_;
  if (repeatCount_ == 0 || repeatCount_ > 1) {
    if (repeatCount_ > 0) --repeatCount_;
    current_ -= total_;
    if (current_ < 0) current_ = 0;
    call();
  } else {
    current_ = total_;
    complete_ = true;
    call();
  }
}

}  // namespace platform
