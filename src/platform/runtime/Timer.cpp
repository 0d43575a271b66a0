/*
 * Counts ticks on the runtime clock: start() fixes a due time and joins the scheduler, which calls
 * fire() once that time is reached; fire() then moves the due time on or, at the last tick, leaves
 * the scheduler.
 */
#include "platform/runtime/Timer.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerScheduler.h"

namespace platform {

Timer::Timer(double delayMs, int repeatCount)
    : delayMs_(delayMs > 0 ? delayMs : 0.0), repeatCount_(repeatCount > 0 ? repeatCount : 0) {}

Timer::~Timer() {
  *alive_ = false;
  if (running_) TimerScheduler::instance().remove(this);
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  dueMs_ = Clock::instance().nowMs() + delayMs_;
  // A new number for each start lets fireDue() tell a restarted timer from the one it listed
  // earlier in the pass.
  startSeq_ = TimerScheduler::instance().nextSeq();
  TimerScheduler::instance().add(this);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  TimerScheduler::instance().remove(this);
}

void Timer::reset() {
  stop();
  currentCount_ = 0;
}

void Timer::setDelay(double ms) {
  delayMs_ = ms > 0 ? ms : 0.0;
  if (running_) {
    stop();
    start();
  }
}

void Timer::setRepeatCount(int n) { repeatCount_ = n > 0 ? n : 0; }

void Timer::fire(double nowMs) {
  ++currentCount_;
  const bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
  if (last) {
    stop();
  } else {
    dueMs_ += delayMs_;
    // With a delay of 100, due at 200 but fired at 350, the next due time 300 is already past, so
    // it becomes 450.
    if (dueMs_ <= nowMs) dueMs_ = nowMs + delayMs_;
  }
  // This copy keeps the flag readable after a listener has deleted the timer.
  std::shared_ptr<bool> alive = alive_;
  tick_.dispatch();
  if (!*alive) return;  // a listener destroyed this timer
  if (last && !running_) complete_.dispatch();
}

}  // namespace platform
