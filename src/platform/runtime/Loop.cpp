/*
 * Runs the program in passes, either paced by run() in real time or stepped by hand on a virtual
 * clock. Each pass goes through polls, timers, animation, enter-frame listeners and then
 * rendering, so the drawing shows what the earlier stages changed.
 */
#include "platform/runtime/Loop.h"

#include <chrono>
#include <thread>

#include "platform/anim/Juggler.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/runtime/TimerScheduler.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace platform {

Loop& Loop::instance() {
  static Loop l;
  return l;
}

Loop::Loop() : frameClock_(&Juggler::main()) { setFrameRate(Settings::instance().getNumber("runtime.frame_rate", 60.0)); }

// NaN fails the comparison too and gives 60.
void Loop::setFrameRate(double fps) { frameRate_ = (fps > 0 && fps <= 1000) ? fps : 60.0; }

void Loop::setFrameClock(IAnimatable* clock) { frameClock_ = clock ? clock : &Juggler::main(); }

void Loop::resync() { lastPassMs_ = Clock::instance().nowMs(); }

void Loop::pass() {
  if (inPass_) {
    JH_TRACE("loop", "pass() from inside a pass ignored");
    return;
  }
  inPass_ = true;
  const double now = Clock::instance().nowMs();
  // A negative last time or a clock that went back counts as no time passed, so animations never
  // get a negative step.
  const double elapsedMs = (lastPassMs_ < 0 || now < lastPassMs_) ? 0.0 : now - lastPassMs_;
  lastPassMs_ = now;
  lastElapsed_ = elapsedMs / 1000.0;
  ++passes_;

  PollRegistry::instance().pollAll();
  TimerScheduler::instance().fireDue(now);
  if (frameClock_) frameClock_->advanceTime(lastElapsed_);
  NativeStage::instance().dispatchEnterFrame();
  if (render_) render_();
  inPass_ = false;
}

void Loop::step(double ms) {
  if (beforeStep_ && !inPass_) beforeStep_();
  Clock::instance().advance(ms);
  pass();
}

void Loop::stepFrames(int frames, double frameMs) {
  for (int i = 0; i < frames; ++i) step(frameMs);
}

void Loop::advanceBy(double totalMs, double frameMs) {
  if (!(frameMs > 0)) return;
  double left = totalMs;
  // 100 ms in 16 ms frames makes six full steps and one of 4; the small tolerance keeps rounding
  // residue from adding another.
  while (left > 1e-9) {
    const double d = left < frameMs ? left : frameMs;
    step(d);
    left -= d;
  }
}

void Loop::run() {
  quit_ = false;
  using Steady = std::chrono::steady_clock;
  auto next = Steady::now();
  while (!quit_) {
    pass();
    // Added to the previous deadline, not to the present time, so small oversleeps do not
    // accumulate.
    next += std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / frameRate_));
    const auto now = Steady::now();
    if (next < now) next = now;  // a slow pass does not make the next ones rush
    std::this_thread::sleep_until(next);
  }
}

}  // namespace platform
