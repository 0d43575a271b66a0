#pragma once
// The running timers; the loop asks it once per pass to fire those that are due.
#include <cstdint>
#include <vector>

namespace platform {

class Timer;

class TimerScheduler {
 public:
  static TimerScheduler& instance();

  void add(Timer* t);
  void remove(Timer* t);
  // Fires each timer due at nowMs once, earliest due first (then in start order).
  // Timers started during this call wait for the next one.
  void fireDue(double nowMs);
  std::size_t size() const;
  std::uint64_t nextSeq() { return ++seq_; }

 private:
  std::vector<Timer*> timers_;  // null slots are compacted after a pass
  int depth_ = 0;
  std::uint64_t seq_ = 0;
};

}  // namespace platform
