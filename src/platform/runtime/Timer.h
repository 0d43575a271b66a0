#pragma once
// Repeating or one-shot timer on the runtime clock. The loop fires due timers once per pass, before
// the frame clock advances. A timer fires at most once per pass; ticks missed during a long pass are
// dropped rather than fired in a burst (the next tick is then a full delay after that pass).
#include <cstdint>
#include <memory>

#include "platform/runtime/ListenerList.h"
#include "platform/signal/Callback.h"

namespace platform {

class Timer {
 public:
  // repeatCount 0 repeats forever; 1 is a one-shot timer.
  explicit Timer(double delayMs = 0.0, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts counting a full delay from now; no effect while running.
  void start();
  void stop();
  // Stops and sets the tick count back to 0.
  void reset();
  bool running() const { return running_; }

  double delay() const { return delayMs_; }
  // While running, the count restarts from now with the new delay.
  void setDelay(double ms);
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int n);
  int currentCount() const { return currentCount_; }

  // Ticks come first; "complete" follows the last tick of a timer with a repeat count.
  bool addTickListener(const Callback<>& cb) { return tick_.add(cb); }
  bool removeTickListener(const Callback<>& cb) { return tick_.remove(cb); }
  bool addCompleteListener(const Callback<>& cb) { return complete_.add(cb); }
  bool removeCompleteListener(const Callback<>& cb) { return complete_.remove(cb); }

  // For the scheduler.
  double dueMs() const { return dueMs_; }
  std::uint64_t startSeq() const { return startSeq_; }
  void fire(double nowMs);

 private:
  double delayMs_;
  int repeatCount_;
  int currentCount_ = 0;
  bool running_ = false;
  double dueMs_ = 0.0;
  std::uint64_t startSeq_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ListenerList<> tick_;
  ListenerList<> complete_;
};

}  // namespace platform
