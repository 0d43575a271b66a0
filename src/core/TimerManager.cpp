/*
 * Keeps three containers in step: funList_ tells a callback's interval, timerFunDict_ holds the
 * entries to call for it, and timerDict_ owns the running timers. addFunction fills them and
 * starts a timer for an interval's first callback; removeFunction takes the callback out and drops
 * the timer with the last one. onTick walks a copy of one interval's list.
 */
#include "core/TimerManager.h"

#include <algorithm>

namespace core {

TimerManager& TimerManager::getInstance() {
  static TimerManager t;
  return t;
}

int TimerManager::intervalOf(const platform::Callback<>& cb) const {
  // A dead registration gives -1 even when its identity matches, which is what lets addFunction go
  // on and replace it.
  for (const auto& [c, ms] : funList_)
    if (c.sameAs(cb) && c.alive()) return ms;
  return -1;
}

void TimerManager::addFunction(const platform::Callback<>& cb, int ms) {
  if (!cb.valid() || intervalOf(cb) >= 0) return;
  // A dead registration of the same identity (a new owner at a dead one's address) is replaced.
  removeFunction(cb);
  funList_.emplace_back(cb, ms);
  timerFunDict_[ms].push_back(std::make_shared<Entry>(Entry{cb, false}));
  if (!timerDict_.count(ms)) {
    auto timer = std::make_unique<platform::Timer>(ms);
    timer->addTickListener(platform::Callback<>::anonymous([this, ms] { onTick(ms); }));
    timer->start();
    timerDict_[ms] = std::move(timer);
  }
}

void TimerManager::removeFunction(const platform::Callback<>& cb) {
  auto it = std::find_if(funList_.begin(), funList_.end(), [&](const auto& f) { return f.first.sameAs(cb); });
  if (it == funList_.end()) return;
  const int ms = it->second;
  funList_.erase(it);
  auto& list = timerFunDict_[ms];
  for (auto e = list.begin(); e != list.end(); ++e) {
    if ((*e)->cb.sameAs(cb)) {
      (*e)->removed = true;
      list.erase(e);
      break;
    }
  }
  if (list.empty()) {
    timerFunDict_.erase(ms);
    // Safe from inside this timer's own tick: the timer stops calling out once destroyed.
    timerDict_.erase(ms);
  }
}

void TimerManager::reset() {
  for (auto& [ms, list] : timerFunDict_)
    for (auto& e : list) e->removed = true;
  funList_.clear();
  timerFunDict_.clear();
  timerDict_.clear();
}

void TimerManager::onTick(int ms) {
  auto found = timerFunDict_.find(ms);
  if (found == timerFunDict_.end()) return;
  // The copy shares its entries with the live list: a callback removed during the pass is skipped
  // through its flag, and one added waits for the next tick.
  const std::vector<std::shared_ptr<Entry>> pass = found->second;
  for (const auto& e : pass) {
    if (e->removed) continue;
    if (!e->cb.alive()) {
      removeFunction(e->cb);
      continue;
    }
    const platform::Callback<> cb = e->cb;
    cb();
  }
}

}  // namespace core
