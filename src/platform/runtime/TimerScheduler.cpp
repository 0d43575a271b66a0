#include "platform/runtime/TimerScheduler.h"

#include <algorithm>

#include "platform/runtime/Timer.h"

namespace platform {

TimerScheduler& TimerScheduler::instance() {
  // Never destroyed: timers held by other singletons leave it from their destructors at exit.
  static TimerScheduler* s = new TimerScheduler;
  return *s;
}

void TimerScheduler::add(Timer* t) {
  if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void TimerScheduler::remove(Timer* t) {
  auto it = std::find(timers_.begin(), timers_.end(), t);
  if (it == timers_.end()) return;
  if (depth_ > 0)
    *it = nullptr;
  else
    timers_.erase(it);
}

std::size_t TimerScheduler::size() const {
  return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](Timer* t) { return t; }));
}

void TimerScheduler::fireDue(double nowMs) {
  struct Due {
    Timer* t;
    double at;
    std::uint64_t seq;
  };
  std::vector<Due> due;
  for (Timer* t : timers_)
    if (t && t->dueMs() <= nowMs) due.push_back({t, t->dueMs(), t->startSeq()});
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  });
  ++depth_;
  for (const Due& d : due) {
    // A timer stopped, restarted or destroyed by an earlier tick is no longer in the list as it was.
    const bool still = std::find(timers_.begin(), timers_.end(), d.t) != timers_.end();
    if (still && d.t->startSeq() == d.seq && d.t->dueMs() <= nowMs) d.t->fire(nowMs);
  }
  if (--depth_ == 0) std::erase(timers_, nullptr);
}

}  // namespace platform
