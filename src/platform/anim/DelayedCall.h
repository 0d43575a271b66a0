#pragma once
// Calls a callback once its delay has passed on the juggler it runs in; repeatCount 0 repeats
// forever. A repeating call fires at most once per pass; a pass longer than the delay carries the
// remainder into the next one.
#include <functional>

#include "platform/anim/IAnimatable.h"
#include "platform/anim/IFinite.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace platform {

class DelayedCall : public IAnimatable, public IFinite {
 public:
  DelayedCall(const Callback<>& cb, double delaySeconds);
  DelayedCall(const Callback<const Args&>& cb, double delaySeconds, Args args);

  void reset(const Callback<>& cb, double delaySeconds);
  void reset(const Callback<const Args&>& cb, double delaySeconds, Args args);

  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int n) { repeatCount_ = n > 0 ? n : 0; }
  double currentTime() const { return current_; }
  double totalTime() const { return total_; }

  void advanceTime(double seconds) override;
  bool isComplete() const override { return complete_; }

 private:
  void setDelay(double s);
  std::function<void()> call_;
  double current_ = 0.0;
  double total_ = 0.0;
  int repeatCount_ = 1;
  bool complete_ = false;
};

}  // namespace platform
