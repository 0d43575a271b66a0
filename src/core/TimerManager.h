#pragma once
// Shares one repeating timer among all callbacks of the same interval. A callback stands under at
// most one interval; a tick calls the interval's callbacks oldest first, each present at the tick's
// start and not removed before its turn exactly once. The timer of an interval exists exactly while
// the interval has callbacks.
#include <map>
#include <memory>
#include <vector>

#include "platform/runtime/Timer.h"
#include "platform/signal/Callback.h"

namespace core {

class TimerManager {
 public:
  static TimerManager& getInstance();

  // A callback already registered, under any interval, stays as it is.
  void addFunction(const platform::Callback<>& cb, int ms = 1000);
  void removeFunction(const platform::Callback<>& cb);

  // The interval a living callback stands under, or -1.
  int intervalOf(const platform::Callback<>& cb) const;
  std::size_t timerCount() const { return timerDict_.size(); }
  // Every callback and timer dropped, as before the first: a timer left from an earlier run of
  // the clock would hold a new callback of its interval until that run's time came round again.
  void reset();
  bool hasTimer(int ms) const { return timerDict_.count(ms) != 0; }

 private:
  struct Entry {
    platform::Callback<> cb;
    bool removed;
  };

  TimerManager() = default;
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  void onTick(int ms);

  std::vector<std::pair<platform::Callback<>, int>> funList_;
  std::map<int, std::unique_ptr<platform::Timer>> timerDict_;
  std::map<int, std::vector<std::shared_ptr<Entry>>> timerFunDict_;
};

}  // namespace core
